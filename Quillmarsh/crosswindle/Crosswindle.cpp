/*
 * Fits the kit's list of applications into this program as a view, a window and a footer line. The
 * views share the one configuration from config(), while useLanguagesOf() hands the kit this
 * application's languages. The window and the footer read their texts from the kit as they are
 * built, so the languages have to be set before either is made. The footer's button doesn't build
 * a window; it asks the WindowOpener for one by its id.
 */
#include "Quillmarsh/crosswindle/Crosswindle.h"

#include "AppNames.h"
#include "CrosswindleKit/CrosswindleLanguage.h"
#include "CrosswindleKit/CrosswindleListView.h"
#include "Quillmarsh/model/WindowOpener.h"
#include "Quillmarsh/shell/Style.h"
#include "selfupdate/AppInfo.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

CrosswindleView::CrosswindleView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CrosswindleListView(config(), this));
}

const CrosswindleConfig& CrosswindleView::config()
{
    // Runs on the first call only, so a desktop file name set after that isn't picked up.
    static const CrosswindleConfig fixed = [] {
        // The desktop file name is this application's identifier on Linux.
        const QString id = QGuiApplication::desktopFileName();
        // An empty name is passed as no identifier at all, not as an empty one.
        return CrosswindleConfig(QStringLiteral("quillmarsh"), QStringLiteral("quillmarsh"), true,
                                 id.isEmpty() ? std::nullopt : std::optional<QString>(id), false);
    }();
    return fixed;
}

void CrosswindleView::useLanguagesOf(const AppInfo& app)
{
    // QLocale() is the program's default locale, so a call to QLocale::setDefault() has to come
    // first to count here.
    CrosswindleLanguage::setHost({.localizations = app.localizations,
                                  .preferredLocalizations = app.preferredLocalizations(QLocale().uiLanguages()),
                                  .isAppBundle = app.isAppBundle});
}

namespace CrosswindleWindow {

QWidget* make()
{
    // CustomizeWindowHint switches off the default title bar hints, which leaves just the title
    // and the close button named here. There is no parent, so the window belongs to the caller.
    auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                            | Qt::WindowCloseButtonHint);
    window->setObjectName(QStringLiteral("crosswindle"));
    window->setWindowTitle(CrosswindleListView::title());
    window->setFixedSize(width, height);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CrosswindleView(window));
    return window;
}

} // namespace CrosswindleWindow

CrosswindleFooter::CrosswindleFooter(WindowOpener* windows, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 0);

    auto* madeBy = new QLabel(CrosswindleListView::madeBy(AppNames::displayName()), this);
    madeBy->setObjectName(QStringLiteral("madeBy"));
    madeBy->setWordWrap(true);
    madeBy->setFont(Style::font(Style::TextStyle::caption));
    QPalette secondary = madeBy->palette();
    secondary.setColor(QPalette::WindowText, Style::secondary(secondary));
    madeBy->setPalette(secondary);
    row->addWidget(madeBy, 1);

    auto* button = new QPushButton(CrosswindleListView::menuTitle(), this);
    button->setObjectName(QStringLiteral("moreApps"));
    button->setFont(Style::font(Style::TextStyle::caption));
    // In a dialog a push button is auto-default, and Enter could then press it.
    button->setAutoDefault(false);
    // The same window as Help › "More Mac Apps…".
    connect(button, &QPushButton::clicked, this, [windows] {
        // With no opener the button does nothing. The pointer is captured as it is, so an opener
        // that is given must outlive the button.
        if (windows)
            windows->open(WindowID::crosswindle);
    });
    row->addWidget(button, 0, Qt::AlignVCenter);
}
