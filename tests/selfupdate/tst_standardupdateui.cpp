/*
 * Plays an update session against the updater's windows and checks what each window shows and
 * which answer it sends back. Each test builds its own StandardUpdateUI, calls the session methods
 * in the order of an update (check, offer, download, extraction, ready, installing) and then
 * clicks, closes or presses keys on the window that comes up. The callbacks are lambdas that fill
 * a list, a counter or an optional, so a test can tell one answer from none or from two. The
 * windows are real widgets and need the full application object that the main function at the end
 * creates.
 */
#include "selfupdate/StandardUpdateUI.h"
#include "selfupdate/UpdateAlertWindow.h"
#include "selfupdate/UpdateFoundWindow.h"
#include "selfupdate/UpdateProgressWindow.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <optional>

// Values in a test table travel through Qt's meta-type system; this makes the enum known there for
// the stage column of updateFoundButtons_data.
Q_DECLARE_METATYPE(UpdateStage)

namespace {

// The app that is being updated. Its name and version come back in the expected texts, such as
// "Quillmarsh 1.0 is the newest version.", so a change here has to be followed in alerts_data.
AppInfo host()
{
    AppInfo info;
    info.names.displayName = "Quillmarsh";
    info.shortVersion = "1.0";
    return info;
}

// An offer with notes, links and a file to download. Tests that need a lesser offer take parts
// away from their own copy.
FeedItem release()
{
    FeedItem item;
    item.version = "1.2.0";
    item.displayVersion = "1.2";
    // One string with three things to convert: the list item becomes a bullet, the escaped
    // ampersand a plain one, and the script disappears together with its content.
    item.description = "<ul><li>Faster &amp; safer</li></ul><script>alert(1)</script>";
    item.releaseNotesURL = QUrl("https://quillmarsh.app/notes/1.2");
    item.downloadPage = QUrl("https://quillmarsh.app/download");
    item.artifact = Artifact{QUrl("https://quillmarsh.app/file"), 10, QByteArray(32, 0), QByteArray(64, 0)};
    return item;
}

} // namespace

// A slot ending in _data fills the table for the slot it is named after, which then runs once per
// row. The class has no fields, so no test or row depends on what an earlier one left behind.
class StandardUpdateUITest : public QObject
{
    Q_OBJECT

private slots:
    void updateFoundAnswers_data();
    void updateFoundAnswers();
    void updateFoundButtons_data();
    void updateFoundButtons();
    void releaseNotesArriveLater();
    void checkingCanBeCancelled();
    void downloadVerifyAndInstall();
    void verificationCannotBeClosed();
    void alerts_data();
    void alerts();
    void askingToCheckAutomatically();
    void dismissalClosesTheUpdateWindows();
};

// One row for each way out of the window. Closing it gives the same answer as "later", so the
// session isn't left waiting when the user ignores the buttons.
void StandardUpdateUITest::updateFoundAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<UpdateAnswer>("answer");
    QTest::newRow("install") << "install" << UpdateAnswer::Install;
    QTest::newRow("later") << "later" << UpdateAnswer::Dismiss;
    QTest::newRow("skip") << "skip" << UpdateAnswer::Skip;
    QTest::newRow("closed") << "close" << UpdateAnswer::Dismiss;
}

void StandardUpdateUITest::updateFoundAnswers()
{
    QFETCH(QString, button);
    QFETCH(UpdateAnswer, answer);

    StandardUpdateUI ui(host());
    // A list rather than a single variable: if the click answered and the closing of the window
    // answered again, the list would hold two entries and the comparison would fail.
    QList<UpdateAnswer> answers;
    ui.updateFound(release(), {true, UpdateStage::NotDownloaded}, [&](UpdateAnswer a) { answers << a; });
    // The pointer is used again after the answer, to see that the window is hidden, so answering
    // must not delete the window on the spot.
    UpdateFoundWindow* window = ui.foundWindow();
    QVERIFY(window && window->isVisible());
    QVERIFY(UpdaterWindow::isUpdaterWindow(window));
    QCOMPARE(window->heading(), "A new version of Quillmarsh is available");
    // Plain text only: the list became a bullet, the script is gone.
    QCOMPARE(window->notes(), "\u2022 Faster & safer");

    if (button == "install")
        window->installButton()->click();
    else if (button == "later")
        window->laterButton()->click();
    else if (button == "skip")
        window->skipButton()->click();
    else
        window->close();
    QCOMPARE(answers, QList<UpdateAnswer>{answer});
    QVERIFY(!window->isVisible());
}

// What the offer's window shows for each kind of update. The skip and openNotes columns say
// whether the button exists at all, not whether it is enabled; a null accessor means it was left
// out.
void StandardUpdateUITest::updateFoundButtons_data()
{
    QTest::addColumn<bool>("informationOnly");
    QTest::addColumn<UpdateStage>("stage");
    QTest::addColumn<QString>("notesLink");
    QTest::addColumn<QString>("install");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<bool>("openNotes");

    QTest::newRow("new") << false << UpdateStage::NotDownloaded << "https://quillmarsh.app/notes" << "Install Update" << true << true;
    // An update that is already staged can't be skipped any more, and its install button announces
    // the relaunch.
    QTest::newRow("staged") << false << UpdateStage::Installing << "https://quillmarsh.app/notes" << "Install and Relaunch" << false << true;
    QTest::newRow("information only") << true << UpdateStage::NotDownloaded << "" << "Open Download Page" << true << false;
    // The item carries a link, but one that isn't https gets no button. Everything else matches
    // the "new" row.
    QTest::newRow("notes over http") << false << UpdateStage::NotDownloaded << "http://quillmarsh.app/notes" << "Install Update" << true << false;
}

void StandardUpdateUITest::updateFoundButtons()
{
    QFETCH(bool, informationOnly);
    QFETCH(UpdateStage, stage);
    QFETCH(QString, notesLink);
    QFETCH(QString, install);
    QFETCH(bool, skip);
    QFETCH(bool, openNotes);

    FeedItem item = release();
    item.informationOnly = informationOnly;
    // The optional is left unset when the row has no link. An optional holding an empty QUrl would
    // count as set, which is another case than a feed without the key.
    item.releaseNotesURL = notesLink.isEmpty() ? std::optional<QUrl>() : QUrl(notesLink);
    StandardUpdateUI ui(host());
    ui.updateFound(item, {false, stage}, [](UpdateAnswer) {});
    QCOMPARE(ui.foundWindow()->installButton()->text(), install);
    QCOMPARE(ui.foundWindow()->skipButton() != nullptr, skip);
    QCOMPARE(ui.foundWindow()->releaseNotesButton() != nullptr, openNotes);
}

// Without a description in the item, the window opens with a loading text and relies on a later
// call, with the notes or with an error, to replace it.
void StandardUpdateUITest::releaseNotesArriveLater()
{
    FeedItem item = release();
    item.description.reset();
    StandardUpdateUI ui(host());
    ui.updateFound(item, {true, UpdateStage::NotDownloaded}, [](UpdateAnswer) {});
    QCOMPARE(ui.foundWindow()->notes(), "Loading the release notes…");
    // The heading and the paragraph become one line each. The image leaves nothing behind, not
    // even an empty line.
    ui.releaseNotesLoaded("<h1>1.2</h1><p>Faster</p><img src=\"https://tracker.example/pixel\">");
    QCOMPARE(ui.foundWindow()->notes(), "1.2\nFaster");
    // The failure text replaces whatever is shown, even notes that had already arrived.
    ui.releaseNotesFailed(UpdateError::of(UpdateError::Kind::notesFailed, "Quillmarsh"));
    QCOMPARE(ui.foundWindow()->notes(), "The release notes couldn’t be loaded.");
}

// Calls are counted instead of setting a flag, because the session must hear of the cancel exactly
// once, whatever the user presses afterwards.
void StandardUpdateUITest::checkingCanBeCancelled()
{
    StandardUpdateUI ui(host());
    int cancelled = 0;
    ui.userCheckStarted([&] { ++cancelled; });
    UpdateProgressWindow* window = ui.progressWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->step(), UpdateProgressWindow::Step::checking);
    QCOMPARE(window->actionButton()->text(), "Cancel");
    window->actionButton()->click();
    QCOMPARE(cancelled, 1);
    // Escape after the cancel asks nothing more.
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(cancelled, 1);
}

// Follows one update from the offer to the installation. The window pointer taken after
// downloadStarted is used to the end, so the later stages have to go on in that same window rather
// than open another.
void StandardUpdateUITest::downloadVerifyAndInstall()
{
    StandardUpdateUI ui(host());
    ui.updateFound(release(), {true, UpdateStage::NotDownloaded}, [](UpdateAnswer) {});
    int cancelled = 0;
    ui.downloadStarted([&] { ++cancelled; });
    QVERIFY(!ui.foundWindow());
    UpdateProgressWindow* window = ui.progressWindow();
    // The bar is full at 1000 whatever the size of the file. After two chunks of 500 out of 2000
    // bytes, half has arrived and it stands at 500. The chunks are added up: read as a running
    // total, the second call would leave it at 250.
    ui.downloadExpectedLength(2000);
    ui.downloadReceived(500);
    ui.downloadReceived(500);
    QCOMPARE(window->progress()->value(), 500);
    // From here until the update is ready the action button is hidden, so verification offers no
    // cancel.
    ui.extractionStarted();
    QCOMPARE(window->status(), "Verifying the update…");
    QVERIFY(!window->actionButton()->isVisible());
    // A fraction from 0 to 1, unlike the byte counts of the download.
    ui.extractionProgress(1.0);
    QCOMPARE(window->progress()->value(), 1000);

    QList<UpdateAnswer> answers;
    // The action button comes back with a new text and a new callback. Its click must answer
    // Install and no longer reach the cancel callback of the download, which the count at the end
    // of the test confirms.
    ui.readyToInstall([&](UpdateAnswer a) { answers << a; });
    QCOMPARE(window->step(), UpdateProgressWindow::Step::ready);
    QCOMPARE(window->actionButton()->text(), "Install and Relaunch");
    QVERIFY(window->laterButton()->isVisible());
    window->actionButton()->click();
    QCOMPARE(answers, QList<UpdateAnswer>{UpdateAnswer::Install});
    ui.installing(false, [] {});
    QCOMPARE(window->step(), UpdateProgressWindow::Step::installing);
    QCOMPARE(cancelled, 0);
}

// Whether the window can be closed depends on the stage. During verification close() and Escape do
// nothing; once the update is ready, closing is an answer and means Dismiss.
void StandardUpdateUITest::verificationCannotBeClosed()
{
    StandardUpdateUI ui(host());
    int cancelled = 0;
    ui.downloadStarted([&] { ++cancelled; });
    ui.extractionStarted();
    ui.progressWindow()->close();
    QTest::keyClick(ui.progressWindow(), Qt::Key_Escape);
    QVERIFY(ui.progressWindow()->isVisible());
    QCOMPARE(cancelled, 0);

    QList<UpdateAnswer> answers;
    ui.readyToInstall([&](UpdateAnswer a) { answers << a; });
    ui.progressWindow()->close();
    QCOMPARE(answers, QList<UpdateAnswer>{UpdateAnswer::Dismiss});
}

// Each row carries a function that raises one alert, so a single test body serves calls with
// different arguments. All of them take the acknowledgement as their last argument.
void StandardUpdateUITest::alerts_data()
{
    QTest::addColumn<std::function<void(StandardUpdateUI&, Ack)>>("show");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");

    QTest::newRow("up to date") << std::function<void(StandardUpdateUI&, Ack)>([](StandardUpdateUI& ui, Ack ack) {
        ui.updateNotFound(UpdateError::of(UpdateError::Kind::noUpdate, "Quillmarsh"), ack);
    }) << "You’re up to date" << "Quillmarsh 1.0 is the newest version.";
    QTest::newRow("error") << std::function<void(StandardUpdateUI&, Ack)>([](StandardUpdateUI& ui, Ack ack) {
        ui.updaterError(UpdateError::of(UpdateError::Kind::notVerified, "Quillmarsh"), ack);
    }) << "The update didn’t go through"
       << "The downloaded update couldn’t be verified, so it was deleted. Nothing was changed.";
    // These three kinds share one heading. The smaller text is the error's own description, so the
    // rows compare with that instead of a literal.
    for (const auto& [name, kind] : {std::pair{"disabled", UpdateError::Kind::disabled},
                                     std::pair{"invalid key", UpdateError::Kind::invalidKey},
                                     std::pair{"invalid feed", UpdateError::Kind::invalidFeed}}) {
        const UpdateError error = UpdateError::of(kind, "Quillmarsh");
        // The error is captured by value, because the row runs after this function has returned.
        QTest::newRow(name) << std::function<void(StandardUpdateUI&, Ack)>([error](StandardUpdateUI& ui, Ack ack) {
            ui.updaterError(error, ack);
        }) << "Software updates aren’t available" << error.description;
    }
    // Version 1.0 comes from host(), the app that is running now; the alert knows nothing of the
    // 1.2 in release().
    QTest::newRow("relaunched") << std::function<void(StandardUpdateUI&, Ack)>([](StandardUpdateUI& ui, Ack ack) {
        ui.installedAndRelaunched(true, ack);
    }) << "Quillmarsh is updated" << "You’re using version 1.0 now.";
    QTest::newRow("not relaunched") << std::function<void(StandardUpdateUI&, Ack)>([](StandardUpdateUI& ui, Ack ack) {
        ui.installedAndRelaunched(false, ack);
    }) << "Quillmarsh is updated" << "The new version starts the next time you open Quillmarsh.";
}

void StandardUpdateUITest::alerts()
{
    QFETCH(std::function<void(StandardUpdateUI&, Ack)>, show);
    QFETCH(QString, text);
    QFETCH(QString, informative);

    StandardUpdateUI ui(host());
    // A check is under way first, so that the test can see each alert take its window away.
    ui.userCheckStarted([] {});
    int acknowledged = 0;
    show(ui, [&] { ++acknowledged; });
    QVERIFY(!ui.progressWindow());
    UpdateAlertWindow* alert = ui.alertWindow();
    QVERIFY(alert && alert->isVisible());
    QCOMPARE(alert->text(), text);
    QCOMPARE(alert->informativeText(), informative);
    QCOMPARE(alert->buttons().size(), 1);
    alert->buttons().first()->click();
    QCOMPARE(acknowledged, 1);
    // The click has already acknowledged the alert, and closing it afterwards must not do so
    // again.
    alert->close();
    QCOMPARE(acknowledged, 1);
}

void StandardUpdateUITest::askingToCheckAutomatically()
{
    StandardUpdateUI ui(host());
    // Button 1 allows the checks, button 0 declines, and -1 stands for closing the window, which
    // counts as declining. The optional is new in each pass, so "answered no" can be told from
    // "not answered". One UI asks all three times, so an answer has to leave it ready for the next
    // question.
    for (const auto& [button, allowed] : {std::pair{1, true}, std::pair{0, false}, std::pair{-1, false}}) {
        std::optional<bool> answer;
        ui.askAutomaticChecks([&](bool a) { answer = a; });
        UpdateAlertWindow* alert = ui.alertWindow();
        QCOMPARE(alert->buttons().size(), 2);
        if (button < 0)
            alert->close();
        else
            alert->buttons()[button]->click();
        QCOMPARE(answer, std::optional<bool>(allowed));
    }
}

void StandardUpdateUITest::dismissalClosesTheUpdateWindows()
{
    StandardUpdateUI ui(host());
    ui.updateFound(release(), {true, UpdateStage::NotDownloaded}, [](UpdateAnswer) {});
    ui.dismissInstallation();
    // A null accessor and a hidden window are both accepted: what counts is what the user sees,
    // not when the widget is deleted.
    QVERIFY(!ui.foundWindow() || !ui.foundWindow()->isVisible());
    ui.downloadStarted([] {});
    ui.dismissInstallation();
    QVERIFY(!ui.progressWindow() || !ui.progressWindow()->isVisible());
    // The question about automatic checks is no part of an update and stays.
    ui.askAutomaticChecks([](bool) {});
    ui.dismissInstallation();
    QVERIFY(ui.alertWindow() && ui.alertWindow()->isVisible());
}

QTEST_MAIN(StandardUpdateUITest)
#include "tst_standardupdateui.moc"
