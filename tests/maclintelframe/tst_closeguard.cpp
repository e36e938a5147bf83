/*
 * Checks that a guard, and not the window, decides whether a guarded window closes, whether the
 * close comes from its button or from the command. The test window counts its closeEvent() calls:
 * none means that the guard stepped in first, one means a normal close. The commands act on the
 * active window, so windows are really shown and activated before a command runs.
 * CloseGuard::shared() outlives the single test, and so does what is set on it.
 */
#include "MacLintelframe/CloseGuard.h"
#include "MacLintelframe/WindowReader.h"

#include <QApplication>
#include <QCloseEvent>
#include <QtTest>

namespace {

// A window whose own closeEvent() can refuse, standing for its delegate.
class Window : public QWidget
{
public:
    bool refuse = false;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Counted before the answer, so a refused close counts as well.
        ++asked;
        event->setAccepted(!refuse);
    }
};

// Activation arrives from the window system later, hence the wait. A failure returns from this
// helper only, and the test goes on.
void activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class CloseGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void closeButtonAsksTheGuard_data();
    void closeButtonAsksTheGuard();
    void guardedCommandClosesOtherWindowsNormally();
    void attachingAgainChangesNothing();
    void closeClickedWithoutAnyWindowDoesNothing();
    void closeWindowActions();
    void closeGuardedAttachesTheSharedGuard();
};

void CloseGuardTest::closeButtonAsksTheGuard_data()
{
    QTest::addColumn<bool>("allow");
    QTest::addColumn<bool>("windowRefuses");
    QTest::newRow("allowed") << true << false;
    // The guard closes directly: the window's own closeEvent() has no say.
    QTest::newRow("allowed, window would refuse") << true << true;
    QTest::newRow("refused") << false << false;
}

void CloseGuardTest::closeButtonAsksTheGuard()
{
    QFETCH(bool, allow);
    QFETCH(bool, windowRefuses);
    // Window, guard and counter are new in each round, so the counts start from zero for both ways
    // of closing.
    for (const bool throughCommand : {false, true}) {
        Window window;
        window.refuse = windowRefuses;
        CloseGuard guard;
        int questions = 0;
        guard.shouldClose = [&] { ++questions; return allow; };
        guard.attach(&window);
        activate(window);

        if (throughCommand)
            guard.closeKeyWindow();
        else
            window.close(); // what the close button does

        QCOMPARE(questions, 1);
        QCOMPARE(window.isVisible(), !allow);
        QCOMPARE(window.asked, 0);
        // Asks once more, which is why the count was compared before. An allowed window is already
        // closed by now and the answer is still true.
        QCOMPARE(guard.closeIfAllowed(&window), allow);
    }
}

void CloseGuardTest::guardedCommandClosesOtherWindowsNormally()
{
    Window guarded, other;
    CloseGuard guard;
    guard.shouldClose = [] { return false; };
    guard.attach(&guarded);

    activate(guarded);
    activate(other);
    // The active window is not attached, so it closes through its own closeEvent() and the guard's
    // refusal does not reach it.
    guard.closeKeyWindow();
    QVERIFY(!other.isVisible());
    QCOMPARE(other.asked, 1);
    QVERIFY(guarded.isVisible());
}

void CloseGuardTest::attachingAgainChangesNothing()
{
    Window first, second;
    CloseGuard guard;
    int questions = 0;
    bool allow = false;
    guard.shouldClose = [&] { ++questions; return allow; };
    guard.attach(&first);
    guard.attach(&first);
    activate(first);
    first.close();
    // One question, not two: the second attach() must not make the guard handle the same close
    // twice.
    QCOMPARE(questions, 1);
    QCOMPARE(guard.main, &first);

    // The second window becomes the guarded one; the first stays guarded.
    guard.attach(&second);
    QCOMPARE(guard.main, &second);
    allow = true;
    first.close();
    // main names only the window attached last, but the guard still answers for the earlier one.
    QCOMPARE(questions, 2);
    QVERIFY(!first.isVisible());
    QCOMPARE(first.asked, 0);
}

void CloseGuardTest::closeClickedWithoutAnyWindowDoesNothing()
{
    CloseGuard guard;
    int questions = 0;
    guard.shouldClose = [&] { ++questions; return true; };
    {
        // Destroyed at the end of the block while the guard lives on; main has to turn null and
        // not dangle.
        Window window;
        guard.attach(&window);
    }
    QVERIFY(guard.main.isNull());
    // Neither a sender that is no widget nor a hidden window that was not attached may lead to a
    // question.
    QObject notAView;
    guard.closeClicked(&notAView);
    QWidget hidden;
    guard.closeClicked(&hidden);
    QCOMPARE(questions, 0);
}

void CloseGuardTest::closeWindowActions()
{
    Window a, b;
    activate(a);
    // Activated last, so b is the one the action closes.
    activate(b);
    CloseWindowAction::standard().run();
    QVERIFY(!b.isVisible());
    QVERIFY(a.isVisible());

    // Nothing is active: nothing closes.
    QApplication::setActiveWindow(nullptr);
    QCOMPARE(QApplication::activeWindow(), nullptr);
    CloseWindowAction::standard().run();
    QVERIFY(a.isVisible());

    // These functions capture nothing, since the shared guard can hold them after the test's
    // locals are gone.
    CloseGuard::shared().shouldClose = [] { return false; };
    CloseGuard::shared().attach(&a);
    activate(a);
    CloseWindowAction::guarded().run();
    QVERIFY(a.isVisible());
    CloseGuard::shared().shouldClose = [] { return true; };
    CloseWindowAction::guarded().run();
    QVERIFY(!a.isVisible());
}

void CloseGuardTest::closeGuardedAttachesTheSharedGuard()
{
    QWidget first, second;
    auto* view = new QWidget(&first);
    QList<QWidget*> reports;
    auto* reader = new WindowReader(view, [&](QWidget* window) { reports.append(window); });
    closeGuarded(view);
    QVERIFY(reports.isEmpty());

    first.show();
    QCOMPARE(reports, QList<QWidget*>{&first});
    QCOMPARE(CloseGuard::shared().main, &first);
    // A new callback is called at once with the current window, without waiting for a change.
    reader->update([&](QWidget* window) { reports.append(window); });
    QCOMPARE(reports.size(), 2);

    view->setParent(nullptr); // leaving a window reports nothing
    QCOMPARE(reports.size(), 2);
    // Until here the view had no parent; from now on the second window owns and deletes it.
    view->setParent(&second);
    second.show();
    QCOMPARE(reports.last(), &second);
    QCOMPARE(CloseGuard::shared().main, &second);
}

// The test class is declared in this source file, so its moc output is included at the end.
QTEST_MAIN(CloseGuardTest)
#include "tst_closeguard.moc"
