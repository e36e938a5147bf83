/*
 * Follows windows that a WindowRouter makes on demand from factories registered by id. provide()
 * must not build anything yet; open() runs the factory and shows the result, and a later open()
 * reuses that widget. Each test has its own router, so an id provided in one is unknown in the
 * others. A QPointer watches windows that could be destroyed, because it then turns null instead
 * of dangling.
 */
#include "Quillmarsh/shell/WindowRouter.h"

#include <QtTest>

class WindowRouterTest : public QObject
{
    Q_OBJECT

private slots:
    void oneWindowPerIDKeptWhenClosed()
    {
        WindowRouter router;
        int made = 0;
        router.provide(WindowID::help, [&] {
            ++made;
            auto* window = new QWidget;
            window->setAttribute(Qt::WA_DeleteOnClose); // the router keeps it anyway
            return window;
        });
        QVERIFY(!router.window(WindowID::help));
        QVERIFY(!router.hasVisibleWindows());

        QVERIFY(router.open(WindowID::help));
        QPointer<QWidget> first = router.window(WindowID::help);
        QVERIFY(first && first->isVisible());
        first->close();
        QVERIFY(!router.hasVisibleWindows());
        QVERIFY(router.open(WindowID::help));
        QCOMPARE(router.window(WindowID::help), first.data());
        QVERIFY(first->isVisible());
        // Two open() calls but one factory run: the second call showed the closed widget again.
        QCOMPARE(made, 1);

        // An id nobody provides opens nothing.
        QVERIFY(!router.open(QStringLiteral("settings")));
        QVERIFY(!router.window(QStringLiteral("settings")));
    }

    // A later part of the application adds its window by id.
    void laterWindowsAreProvidedByID()
    {
        WindowRouter router;
        router.provide(QStringLiteral("settings"), [] {
            auto* window = new QWidget;
            window->setObjectName(QStringLiteral("settings"));
            return window;
        });
        QVERIFY(router.provides(QStringLiteral("settings")));
        QVERIFY(router.open(QStringLiteral("settings")));
        QCOMPARE(router.window(QStringLiteral("settings"))->objectName(), QStringLiteral("settings"));
        QVERIFY(router.hasVisibleWindows());
        // Hidden directly on the widget, not through the router, so activate() has to go by actual
        // visibility.
        router.window(QStringLiteral("settings"))->hide();
        router.activate(); // brings forward only what is on screen
        QVERIFY(!router.hasVisibleWindows());
    }

    void windowsGoWithTheRouter()
    {
        // Declared outside the inner block to outlive the router, whose destruction must already
        // have deleted the window.
        QPointer<QWidget> window;
        {
            WindowRouter router;
            router.provide(WindowID::main, [] { return new QWidget; });
            router.open(WindowID::main);
            window = router.window(WindowID::main);
            QVERIFY(window);
        }
        QVERIFY(!window);
    }
};

QTEST_MAIN(WindowRouterTest)
#include "tst_windowrouter.moc"
