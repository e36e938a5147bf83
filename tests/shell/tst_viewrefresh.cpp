/*
 * Steps real widgets through show, hide and event-loop turns and counts callback runs of a
 * ViewRefresh. The counts are cumulative, so every check depends on the steps before it. A show()
 * must refresh before it returns, while invalidating a visible view must wait for processEvents().
 */
#include "Quillmarsh/shell/ViewRefresh.h"

#include <QtTest>

class ViewRefreshTest : public QObject
{
    Q_OBJECT

private slots:
    void oncePerTurnAndOnlyWhileShown()
    {
        QWidget view;
        int refreshes = 0;
        auto* refresh = new ViewRefresh(&view, [&] { ++refreshes; });
        // Pending from construction, without any invalidate(), which is why the first show() alone
        // brings the count to 1.
        QVERIFY(refresh->isPending());
        view.show();
        QCOMPARE(refreshes, 1); // the first showing

        refresh->invalidate();
        refresh->invalidate();
        refresh->invalidate();
        QCOMPARE(refreshes, 1);
        QCoreApplication::processEvents();
        QCOMPARE(refreshes, 2);
        QCoreApplication::processEvents();
        QCOMPARE(refreshes, 2);

        view.hide();
        refresh->invalidate();
        QCoreApplication::processEvents();
        QCOMPARE(refreshes, 2);
        view.show();
        QCOMPARE(refreshes, 3);
        view.hide();
        view.show();
        QCOMPARE(refreshes, 3); // nothing changed meanwhile

        // A view inside a hidden window is hidden too.
        QWidget window;
        auto* child = new QWidget(&window);
        int childRefreshes = 0;
        auto* childRefresh = new ViewRefresh(child, [&] { ++childRefreshes; });
        childRefresh->invalidate();
        QCoreApplication::processEvents();
        QCOMPARE(childRefreshes, 0);
        window.show();
        QCOMPARE(childRefreshes, 1);

        // Asked for now, it refreshes hidden or not, and only when needed.
        window.hide();
        childRefresh->invalidate();
        // The first flush() takes the count from 1 to 2; the second finds nothing pending and must
        // leave it there.
        childRefresh->flush();
        childRefresh->flush();
        QCOMPARE(childRefreshes, 2);
    }
};

QTEST_MAIN(ViewRefreshTest)
#include "tst_viewrefresh.moc"
