#pragma once

#include "CrosswindleKit/CrosswindleConfig.h"
#include "CrosswindleKit/CrosswindleLanguage.h"
#include "CrosswindleKit/CrosswindleList.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

// The maker's other applications as a short list of link rows, the see-all
// row for direct builds and a footer saying where the links lead. It asks
// its list to refresh each time it comes on screen.
class CrosswindleListView : public QWidget
{
    Q_OBJECT

public:
    // Over a list of its own, with the package's default loader, sharing
    // the process's result.
    explicit CrosswindleListView(const CrosswindleConfig& config, QWidget* parent = nullptr);
    CrosswindleListView(const CrosswindleConfig& config, const QString& language, QWidget* parent = nullptr);
    // Over an existing list, which it does not own.
    CrosswindleListView(CrosswindleList* list, const QString& language, QWidget* parent = nullptr);

    CrosswindleList* list() const { return m_list; }

    // Opens a link in the default browser. A link is checked again right
    // before it goes there: the cache file is writable by any local process.
    std::function<bool(const QUrl&)> openURL;

    // The host's window title, menu item and footer sentence.
    static QString title(const QString& language = CrosswindleLanguage::current());
    static QString menuTitle(const QString& language = CrosswindleLanguage::current());
    static QString madeBy(const QString& appName, const QString& language = CrosswindleLanguage::current());
    // The maker's name in the made-by sentence.
    static QString makerName();

    // The footer for a direct build or one from the App Store.
    static QString footerText(bool isDirect, const QString& language);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void rebuildRows();
    void open(const QUrl& address);

    QPointer<CrosswindleList> m_list;
    QString m_language;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_footer = nullptr;
};
