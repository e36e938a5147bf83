/*
 * Drives a real UpdateBanner with its dock badge, its announcer and one visible QMainWindow for
 * the bar to settle in. The path under test is mostly show, which takes an offer and a handler,
 * followed by finish, which takes the bar down and passes the choice to that handler. What the
 * banner does is read back from the objects it was built on: the badge's label, the announcer's
 * signal and the host's window. These objects are built anew for each test, so a badge or offer
 * does not carry over.
 */
#include "selfupdate/AppInfo.h"
#include "updatebanner/Announcer.h"
#include "updatebanner/DockBadge.h"
#include "updatebanner/UpdateBanner.h"
#include "updatebanner/UpdateBannerHost.h"

#include <QApplication>
#include <QMainWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Builds an offer of the given version to someone who has 1.0, with no link and not yet
// downloaded. Two calls with the same arguments give equal offers, which equalOfferIsNoChange
// relies on.
UpdateBanner::Offer offer(const QString& version = "1.2", const QString& notes = "Faster")
{
    return UpdateBanner::Offer{"Quillmarsh", version, "1.0", notes, std::nullopt, UpdateBannerStage::notDownloaded};
}

} // namespace

class BannerModelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void finishCallsTheHandlerOnceAfterTheBarIsGone();
    void secondShowReplacesTheHandler();
    void someoneElsesBadgeIsLeftAlone_data();
    void someoneElsesBadgeIsLeftAlone();
    void finishRecordsTheHoldingWindowsFrame();
    void finishWithoutAWindowRecordsNoFrame();
    void equalOfferIsNoChange();
    void offerWithoutNotesHasNoWhatsNew();
    void showAnnouncesTheOffer();
    void appNames_data();
    void appNames();

private:
    // The badge and the announcer stand before the banner because members are destroyed in reverse
    // order, and the banner works on both.
    std::unique_ptr<DockBadge> m_dock;
    std::unique_ptr<Announcer> m_announcer;
    std::unique_ptr<UpdateBanner> m_banner;
    std::unique_ptr<QMainWindow> m_window;
};

// The badge and announcer must exist before the banner, which is built on them. The window must be
// on screen before a test calls show, since only a visible window can hold the bar.
void BannerModelTest::init()
{
    m_dock = std::make_unique<DockBadge>();
    m_announcer = std::make_unique<Announcer>();
    m_banner = std::make_unique<UpdateBanner>(*m_dock, *m_announcer);
    m_window = std::make_unique<QMainWindow>();
    m_window->move(100, 200);
    m_window->resize(800, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void BannerModelTest::cleanup()
{
    // The banner goes first, while its window, badge and announcer are still there. The latter two
    // are replaced in the next init, when no banner uses them any more.
    m_banner.reset();
    m_window.reset();
}

// Pins down the order inside finish: offer, host window and badge are cleared first, and the
// handler is called last. A second finish, even with another choice, finds no handler to call.
void BannerModelTest::finishCallsTheHandlerOnceAfterTheBarIsGone()
{
    QList<UpdateBannerChoice> choices;
    bool offerGoneFirst = false;
    m_banner->show(offer(), [&](UpdateBannerChoice choice) {
        choices << choice;
        // Read inside the handler, because once finish has returned these would be gone whatever
        // the order had been.
        offerGoneFirst = !m_banner->offer() && !m_banner->host().window() && !m_dock->label();
    });
    QCOMPARE(m_dock->label(), QString("1"));
    QVERIFY(m_banner->badgeIsOurs());
    QCOMPARE(m_banner->host().window(), m_window.get());

    m_banner->finish(UpdateBannerChoice::later);
    QCOMPARE(choices, QList<UpdateBannerChoice>{UpdateBannerChoice::later});
    QVERIFY(offerGoneFirst);
    QVERIFY(!m_banner->host().accessory());
    m_banner->finish(UpdateBannerChoice::install);
    QCOMPARE(choices.size(), 1);
}

// A show on top of another drops the earlier handler without calling it, so only the second offer
// gets an answer.
void BannerModelTest::secondShowReplacesTheHandler()
{
    QStringList called;
    m_banner->show(offer("1.2"), [&](UpdateBannerChoice) { called << "first"; });
    m_banner->show(offer("1.3"), [&](UpdateBannerChoice) { called << "second"; });
    QCOMPARE(m_banner->offer()->version, "1.3");
    m_banner->finish(UpdateBannerChoice::install);
    QCOMPARE(called, QStringList{"second"});
}

void BannerModelTest::someoneElsesBadgeIsLeftAlone_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("during");
    QTest::addColumn<bool>("ours");
    QTest::addColumn<QString>("after");

    // A foreign "3" is neither overwritten nor claimed, and so it survives finish.
    QTest::newRow("3 set elsewhere") << "3" << "3" << false << "3";
    // A "1" that was already there cannot be told from the banner's own, so it is taken over and
    // cleared at the end.
    QTest::newRow("1 set elsewhere is adopted") << "1" << "1" << true << "";
    // The banner puts up its "1" and owns it. Then the label changes to "2", which finish leaves
    // alone because it no longer matches.
    QTest::newRow("changed to 2 meanwhile") << "" << "2" << true << "2";
}

void BannerModelTest::someoneElsesBadgeIsLeftAlone()
{
    QFETCH(QString, before);
    QFETCH(QString, during);
    QFETCH(bool, ours);
    QFETCH(QString, after);

    m_dock->setLabel(before);
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    QCOMPARE(m_banner->badgeIsOurs(), ours);
    m_dock->setLabel(during);
    m_banner->finish(UpdateBannerChoice::later);
    // A cleared badge has no label at all, so value_or turns that into the empty string the table
    // uses.
    QCOMPARE(m_dock->label().value_or(QString()), after);
    QVERIFY(!m_banner->badgeIsOurs());
}

void BannerModelTest::finishRecordsTheHoldingWindowsFrame()
{
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    QCOMPARE(m_banner->host().window(), m_window.get());
    // The frame, title bar and borders included, as the window system has it.
    const QRectF frame = m_window->frameGeometry();
    // QWidget::move places the frame of a window, not its content, so the frame starts at the
    // point given in init.
    QCOMPARE(frame.topLeft(), QPointF(100, 200));
    m_banner->finish(UpdateBannerChoice::install);
    QCOMPARE(m_banner->lastFrame(), std::optional<QRectF>(frame));
}

void BannerModelTest::finishWithoutAWindowRecordsNoFrame()
{
    // Hidden before show, so the host has no eligible window to put the bar in.
    m_window->hide();
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    QVERIFY(!m_banner->host().window());
    // The offer stands, badge and all, while it waits for a window.
    QVERIFY(m_banner->offer());
    QCOMPARE(m_dock->label(), QString("1"));
    m_banner->finish(UpdateBannerChoice::later);
    QVERIFY(!m_banner->lastFrame());
}

// Setting an equal offer emits nothing. Four calls give two signals: one when the offer appears
// and one when it goes.
void BannerModelTest::equalOfferIsNoChange()
{
    QSignalSpy changes(m_banner.get(), &UpdateBanner::offerChanged);
    m_banner->setOffer(offer());
    m_banner->setOffer(offer());
    QCOMPARE(changes.count(), 1);
    m_banner->setOffer(std::nullopt);
    m_banner->setOffer(std::nullopt);
    QCOMPARE(changes.count(), 2);
}

void BannerModelTest::offerWithoutNotesHasNoWhatsNew()
{
    const UpdateBanner::Offer bare = offer("1.2", "");
    QVERIFY(!bare.hasNotes());
    QVERIFY(!bare.actions().contains(UpdateBannerAction::whatsNew));
    UpdateBanner::Offer linked = bare;
    // A link alone counts as notes, even with an empty text.
    linked.notesURL = QUrl("https://quillmarsh.app/notes");
    QVERIFY(linked.hasNotes());
}

void BannerModelTest::showAnnouncesTheOffer()
{
    QSignalSpy announced(m_announcer.get(), &Announcer::announced);
    // The announcement must go out even when no window can show the bar.
    m_window->hide();
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().first().toString(), "Quillmarsh 1.2 is available. The update bar is at the top of the window.");
    // With the dock badge turned off, the next show makes no announcement, so the count stays at
    // 1.
    m_banner->setUsesDockBadge(false);
    m_banner->show(offer("1.3"), [](UpdateBannerChoice) {});
    QCOMPARE(announced.count(), 1);
}

void BannerModelTest::appNames_data()
{
    QTest::addColumn<AppInfo>("info");
    QTest::addColumn<QString>("name");

    AppInfo both;
    both.names = {QString("Quillmarsh"), QString("quillmarsh")};
    QTest::newRow("display name") << both << "Quillmarsh";
    AppInfo nameOnly;
    nameOnly.names.name = "quillmarsh";
    QTest::newRow("name") << nameOnly << "quillmarsh";
    AppInfo localized = both;
    // The localized set has a name but no display name, and still wins over the plain display
    // name.
    localized.localizedNames = AppInfo::Names{std::nullopt, QString("Pantano")};
    QTest::newRow("localized name over plain display name") << localized << "Pantano";
    AppInfo emptyDisplay;
    emptyDisplay.names.displayName = "";
    emptyDisplay.names.name = "quillmarsh";
    // A display name that is present but empty is taken as it is. Only an absent one lets the
    // search go on to the name.
    QTest::newRow("empty display name counts") << emptyDisplay << "";
    AppInfo localizedEmpty = nameOnly;
    localizedEmpty.localizedNames = AppInfo::Names{};
    QTest::newRow("plain name behind empty localized names") << localizedEmpty << "quillmarsh";
    // With no names at all, the file name of the running program is the last resort.
    QTest::newRow("the process's name") << AppInfo() << QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void BannerModelTest::appNames()
{
    QFETCH(AppInfo, info);
    QFETCH(QString, name);
    // appName takes no argument and reads the main AppInfo, so the row's info has to be installed
    // before the call.
    AppInfo::setMain(info);
    QCOMPARE(UpdateBanner::appName(), name);
    AppInfo::setMain({});
}

QTEST_MAIN(BannerModelTest)
#include "tst_bannermodel.moc"
