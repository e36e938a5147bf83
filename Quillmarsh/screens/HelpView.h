#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QListWidget;
class QScrollArea;

// The product's manual: the topics on the left, the chosen one's text on
// the right. Opens on "start".
class HelpView : public QWidget
{
    Q_OBJECT

public:
    struct Topic
    {
        QString id;
        QString title;
        QString symbol;
        QStringList paragraphs;
    };

    // Every topic, in order, in the current language; made anew on each call.
    static QList<Topic> topics();

    explicit HelpView(QWidget* parent = nullptr);

    std::optional<QString> selection() const { return m_selection; }
    void setSelection(const std::optional<QString>& id);

    // The detail column's content; null while no topic is chosen.
    QWidget* detail() const;

private:
    void showTopic();

    std::optional<QString> m_selection;
    QListWidget* m_list;
    QScrollArea* m_detail;
};

// The window "help" (WindowID::help): the help view in a window of its own.
// The window router makes it once and keeps it when closed.
namespace HelpWindow {

inline constexpr int defaultWidth = 780;
inline constexpr int defaultHeight = 540;

// A new window, not yet shown.
QWidget* make();

} // namespace HelpWindow
