#pragma once

#include "CrosswindleKit/CrosswindleFeed.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>

// One row of the list: an icon tile, a name over one line of detail, and an
// arrow; the whole row is one flat button. Every feed text is plain text.
class CrosswindleRow : public QAbstractButton
{
    Q_OBJECT

public:
    // The entry's name and detail in `language`.
    CrosswindleRow(const CrosswindleEntry& app, const QString& language, QWidget* parent = nullptr);

    // The entry shown; none for the see-all row.
    const std::optional<CrosswindleEntry>& app() const { return m_app; }

    // The accessibility label for an entry, by the kind of its link.
    static QString accessibilityLabel(const CrosswindleEntry& app, const QString& language);

protected:
    struct Content
    {
        QString symbol;
        QColor tint;
        QString title;
        std::optional<QString> detail;
    };
    CrosswindleRow(const Content& content, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void layOut(const Content& content);

    std::optional<CrosswindleEntry> m_app;
    bool m_hovered = false;
};
