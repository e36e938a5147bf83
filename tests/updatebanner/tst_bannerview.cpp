/*
 * Tests the bar as a user meets it: buttons, shortcuts, title and notes popover inside an active
 * window. Most tests go through showInWindow, which shows an offer and returns the view the host
 * has put up. Clicks and keys on that view end up in m_choices when they answer the offer and in
 * m_opened when they follow a link, so a test can also check that nothing was answered. The view
 * for an offer is not kept across calls to show, so it has to be fetched from the host again.
 */
#include "updatebanner/Announcer.h"
#include "updatebanner/BannerLocalization.h"
#include "updatebanner/DockBadge.h"
#include "updatebanner/UpdateBanner.h"
#include "updatebanner/UpdateBannerHost.h"
#include "updatebanner/UpdateBannerTitle.h"
#include "updatebanner/UpdateBannerView.h"
#include "updatebanner/UpdateNotesPopover.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Lets the stage be used as a column type in buttons_data.
Q_DECLARE_METATYPE(UpdateBannerStage)

namespace {

UpdateBanner::Offer offer(const QString& notes = "Faster statements", std::optional<QUrl> link = std::nullopt,
                          UpdateBannerStage stage = UpdateBannerStage::notDownloaded)
{
    return UpdateBanner::Offer{"Quillmarsh", "1.2", "1.0", notes, std::move(link), stage};
}

// Collects the button texts in the order of shownActions, so a comparison covers both which
// buttons are shown and how they are arranged.
QStringList titles(const UpdateBannerView& view)
{
    QStringList list;
    for (UpdateBannerAction action : view.shownActions())
        list << view.button(action)->text();
    return list;
}

} // namespace

class BannerViewTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttons_data();
    void buttons();
    void noButtonIsDefaultAndEachHasItsShortcut();
    void buttonsFinishWithTheirChoice_data();
    void buttonsFinishWithTheirChoice();
    void whatsNewWithoutNotesOpensTheLink();
    void whatsNewOpensThePopover_data();
    void whatsNewOpensThePopover();
    void popoverKeys();
    void titleNarrowsWithTheWindow();
    void shortcutInTheActiveWindowSendsLater();
    void emptyWithoutAnOffer();
    void spanish();

private:
    // Shows the offer with a handler that records the choice, and returns the view now held by the
    // host. It needs the visible window from init.
    UpdateBannerView* showInWindow(const UpdateBanner::Offer& shown);

    std::unique_ptr<DockBadge> m_dock;
    std::unique_ptr<Announcer> m_announcer;
    std::unique_ptr<UpdateBanner> m_banner;
    std::unique_ptr<QMainWindow> m_window;
    // One test object serves every test and row, so init empties both lists. Otherwise a choice
    // from an earlier row would count in the next.
    QList<UpdateBannerChoice> m_choices;
    QList<QUrl> m_opened;
};

void BannerViewTest::init()
{
    m_dock = std::make_unique<DockBadge>();
    m_announcer = std::make_unique<Announcer>();
    m_banner = std::make_unique<UpdateBanner>(*m_dock, *m_announcer);
    // Links arrive in this lambda, so the tests can compare the exact URLs.
    m_banner->setLinkOpener([this](const QUrl& url) { m_opened << url; });
    m_window = std::make_unique<QMainWindow>();
    m_window->setCentralWidget(new QLabel("content"));
    m_window->resize(1000, 600);
    m_window->show();
    m_window->activateWindow();
    // Key sequences reach a window's shortcuts only while it is active, so it is not enough for it
    // to be visible.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_choices.clear();
    m_opened.clear();
}

void BannerViewTest::cleanup()
{
    m_banner.reset();
    m_window.reset();
    // Lets pending events and deferred deletions run now, so they do not reach into the next
    // test's window.
    QTest::qWait(0);
}

UpdateBannerView* BannerViewTest::showInWindow(const UpdateBanner::Offer& shown)
{
    m_banner->show(shown, [this](UpdateBannerChoice choice) { m_choices << choice; });
    return m_banner->host().view();
}

void BannerViewTest::buttons_data()
{
    QTest::addColumn<UpdateBannerStage>("stage");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("notes, not downloaded") << UpdateBannerStage::notDownloaded << "Faster"
                                           << QStringList{"What’s New", "Skip This Version", "Later", "Install"};
    QTest::newRow("downloaded looks the same") << UpdateBannerStage::downloaded << "Faster"
                                               << QStringList{"What’s New", "Skip This Version", "Later", "Install"};
    // Skip is gone and the install button is renamed, because at this stage only the restart is
    // left.
    QTest::newRow("installing") << UpdateBannerStage::installing << "Faster"
                                << QStringList{"What’s New", "Later", "Restart to Update"};
    QTest::newRow("no notes") << UpdateBannerStage::notDownloaded << "" << QStringList{"Skip This Version", "Later", "Install"};
}

void BannerViewTest::buttons()
{
    QFETCH(UpdateBannerStage, stage);
    QFETCH(QString, notes);
    QFETCH(QStringList, titles);
    UpdateBannerView* view = showInWindow(offer(notes, std::nullopt, stage));
    QVERIFY(view);
    // The column variable hides the helper of the same name, so the helper is called with its
    // scope.
    QCOMPARE(::titles(*view), titles);
    QCOMPARE(view->title()->accessibleName(), "Quillmarsh 1.2 is available You have version 1.0.");
    QCOMPARE(view->accessibleName(), "Update available");
    QCOMPARE(view->objectName(), "UpdateBanner");
}

// No button may be default or auto-default, or a stray Return in the window could answer the
// offer. The actions are reached by a shortcut with three modifiers instead.
void BannerViewTest::noButtonIsDefaultAndEachHasItsShortcut()
{
    UpdateBannerView* view = showInWindow(offer());
    const QList<std::pair<UpdateBannerAction, Qt::Key>> keys{{UpdateBannerAction::whatsNew, Qt::Key_N},
                                                             {UpdateBannerAction::skip, Qt::Key_S},
                                                             {UpdateBannerAction::later, Qt::Key_L},
                                                             {UpdateBannerAction::install, Qt::Key_I}};
    for (const auto& [action, key] : keys) {
        // The default properties belong to QPushButton, so the button is cast before they are
        // read.
        auto* button = qobject_cast<QPushButton*>(view->button(action));
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        // On macOS Qt maps CTRL to Command and META to Control, so What's New there is
        // Control-Option-Command-N.
        const QKeySequence sequence(Qt::META | Qt::ALT | Qt::CTRL | key);
        QCOMPARE(UpdateBannerView::shortcutFor(action), sequence);
        // Shown the platform's way.
        QCOMPARE(button->toolTip(), sequence.toString(QKeySequence::NativeText));
        QVERIFY(!button->accessibleDescription().isEmpty());
    }
    QCOMPARE(view->button(UpdateBannerAction::skip)->accessibleDescription(),
             "Won’t offer version 1.2 again. Later versions still show here.");
    QCOMPARE(view->button(UpdateBannerAction::install)->accessibleDescription(),
             "Downloads the update, then restarts Quillmarsh.");
}

void BannerViewTest::buttonsFinishWithTheirChoice_data()
{
    QTest::addColumn<UpdateBannerAction>("action");
    QTest::addColumn<QList<UpdateBannerChoice>>("choices");
    QTest::newRow("skip") << UpdateBannerAction::skip << QList{UpdateBannerChoice::skip};
    QTest::newRow("later") << UpdateBannerAction::later << QList{UpdateBannerChoice::later};
    QTest::newRow("install") << UpdateBannerAction::install << QList{UpdateBannerChoice::install};
    // Opening the notes is not an answer: the offer stays up and the handler is not called.
    QTest::newRow("what's new answers nothing") << UpdateBannerAction::whatsNew << QList<UpdateBannerChoice>();
}

void BannerViewTest::buttonsFinishWithTheirChoice()
{
    QFETCH(UpdateBannerAction, action);
    QFETCH(QList<UpdateBannerChoice>, choices);
    UpdateBannerView* view = showInWindow(offer());
    view->button(action)->click();
    QCOMPARE(m_choices, choices);
}

// With a link but no text there is nothing to put in a popover, so the button opens the link at
// once and the notes stay closed.
void BannerViewTest::whatsNewWithoutNotesOpensTheLink()
{
    UpdateBannerView* view = showInWindow(offer("", QUrl("https://quillmarsh.app/notes/1.2")));
    view->button(UpdateBannerAction::whatsNew)->click();
    QCOMPARE(m_opened, QList<QUrl>{QUrl("https://quillmarsh.app/notes/1.2")});
    QVERIFY(!view->showNotes());
    QVERIFY(!view->popover());
}

void BannerViewTest::whatsNewOpensThePopover_data()
{
    QTest::addColumn<std::optional<QUrl>>("link");
    QTest::newRow("with a link") << std::optional<QUrl>(QUrl("https://quillmarsh.app/notes/1.2"));
    QTest::newRow("without a link") << std::optional<QUrl>();
}

// Follows the popover from opening to closing, with and without a link. Neither following the link
// nor closing the popover answers the offer.
void BannerViewTest::whatsNewOpensThePopover()
{
    QFETCH(std::optional<QUrl>, link);
    UpdateBannerView* view = showInWindow(offer("Faster statements", link));
    view->button(UpdateBannerAction::whatsNew)->click();
    UpdateNotesPopover* popover = view->popover();
    QVERIFY(popover && popover->isVisible());
    QVERIFY(view->showNotes());
    QCOMPARE(popover->width(), 380);
    QCOMPARE(popover->notes()->text(), "Faster statements");
    // Plain text matters because the notes may contain characters that look like tags, and these
    // have to appear as written.
    QCOMPARE(popover->notes()->textFormat(), Qt::PlainText);
    // The link button does not exist at all without a link, rather than being disabled.
    QCOMPARE(popover->openReleaseNotesButton() != nullptr, link.has_value());
    QCOMPARE(popover->closeButton()->text(), "Close");
    QCOMPARE(popover->installButton()->text(), "Install");
    // Below the bar.
    QVERIFY(popover->y() >= view->mapToGlobal(QPoint(0, view->height())).y() - 1);
    if (link) {
        popover->openReleaseNotesButton()->click();
        QCOMPARE(m_opened, QList<QUrl>{*link});
        QVERIFY(view->showNotes());
    }
    popover->closeButton()->click();
    QVERIFY(!view->showNotes());
    QVERIFY(m_choices.isEmpty());

    // Shown anew, the bar starts with its notes closed; the old bar's go with it.
    view->openWhatsNew();
    // Showing the offer again may delete the old popover. QPointer then turns null, so the check
    // accepts a deleted popover as well as a hidden one.
    QPointer<UpdateNotesPopover> open = view->popover();
    m_banner->show(*m_banner->offer(), [](UpdateBannerChoice) {});
    QVERIFY(!open || !open->isVisible());
    QVERIFY(!m_banner->host().view() || !m_banner->host().view()->showNotes());
}

// Escape closes the notes and leaves the offer open, while Return chooses install.
void BannerViewTest::popoverKeys()
{
    UpdateBannerView* view = showInWindow(offer());
    view->openWhatsNew();
    QTest::keyClick(view->popover(), Qt::Key_Escape);
    QVERIFY(!view->showNotes());
    QVERIFY(m_choices.isEmpty());

    view->openWhatsNew();
    UpdateNotesPopover* popover = view->popover();
    bool closedFirst = false;
    // The handler captures the variable popover by reference and so reads whatever it points to
    // when called. It is set again below to the new bar's popover, which must already be hidden
    // when the choice arrives.
    m_banner->show(*m_banner->offer(), [&](UpdateBannerChoice choice) {
        closedFirst = !popover->isVisible();
        m_choices << choice;
    });
    // The second show may have replaced the view, so the earlier pointer is not used again.
    view = m_banner->host().view();
    view->openWhatsNew();
    popover = view->popover();
    QTest::keyClick(popover, Qt::Key_Return);
    QCOMPARE(m_choices, QList{UpdateBannerChoice::install});
    QVERIFY(closedFirst);
}

// The title gives up text in steps: at its full width everything fits, one pixel less leaves the
// main part only, and at 40 the short text is used.
void BannerViewTest::titleNarrowsWithTheWindow()
{
    UpdateBannerView* view = showInWindow(offer("", std::nullopt));
    UpdateBannerTitle* title = view->title();
    const QFontMetrics metrics(title->font());
    const int full = title->sizeHint().width();
    QCOMPARE(title->layoutFor(full), UpdateBannerTitle::Layout::full);
    QCOMPARE(title->layoutFor(full - 1), UpdateBannerTitle::Layout::mainOnly);
    QCOMPARE(title->layoutFor(40), UpdateBannerTitle::Layout::shortText);
    // The layout follows from resize events, so the check is repeated until they have been
    // handled.
    QTRY_COMPARE(title->currentLayout(), UpdateBannerTitle::Layout::full);
    m_window->resize(420, 600);
    QTRY_VERIFY(title->currentLayout() != UpdateBannerTitle::Layout::full);
    // Narrowing must not squeeze the title: its height still matches what the present layout asks
    // for.
    QCOMPARE(title->height(), title->sizeHint().height());
}

void BannerViewTest::shortcutInTheActiveWindowSendsLater()
{
    UpdateBannerView* view = showInWindow(offer());
    // Qt ignores the shortcuts of hidden widgets, so the key press has to wait until the bar is
    // visible.
    QTRY_VERIFY(view->isVisible());
    QTest::keySequence(m_window.get(), QKeySequence(Qt::META | Qt::ALT | Qt::CTRL | Qt::Key_L));
    QCOMPARE(m_choices, QList{UpdateBannerChoice::later});
}

// Builds a view directly on the banner, without host or show, to see that it follows setOffer by
// itself, from no buttons to four, then two, and back to none.
void BannerViewTest::emptyWithoutAnOffer()
{
    UpdateBannerView view(*m_banner);
    QVERIFY(view.shownActions().isEmpty());
    // The view itself is never shown here, so isVisible would be false in any case. isVisibleTo
    // tells whether the title would appear along with its view.
    QVERIFY(!view.title()->isVisibleTo(&view));
    m_banner->setOffer(offer());
    QCOMPARE(view.shownActions().size(), 4);
    m_banner->setOffer(offer("", std::nullopt, UpdateBannerStage::installing));
    QCOMPARE(titles(view), (QStringList{"Later", "Restart to Update"}));
    m_banner->setOffer(std::nullopt);
    QVERIFY(view.shownActions().isEmpty());
}

// Reads the Spanish table from the program's resources and sets it before the bar goes up. Button
// texts, the title's accessible name and the popover must all come from it, while the app name and
// versions are filled in unchanged.
void BannerViewTest::spanish()
{
    const BannerLocalization spanish("es", BannerLocalization::tableFor("es", ":/updatebanner", {}));
    m_banner->setLocalization(&spanish);
    UpdateBannerView* view = showInWindow(offer("Más rápido", QUrl("https://quillmarsh.app/notes")));
    QCOMPARE(titles(*view), (QStringList{"Novedades", "Omitir esta versión", "Más tarde", "Instalar"}));
    QCOMPARE(view->title()->accessibleName(), "Quillmarsh 1.2 está disponible Tienes la versión 1.0.");
    view->openWhatsNew();
    QCOMPARE(view->popover()->openReleaseNotesButton()->text(), "Abrir notas de la versión");
}

// The tests create real windows, so they need the QApplication that this macro sets up.
QTEST_MAIN(BannerViewTest)
#include "tst_bannerview.moc"
