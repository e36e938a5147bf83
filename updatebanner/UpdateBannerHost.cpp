/*
 * Moves a single bar between windows, driven by the banner's calls and by the window tracker's
 * signals. chooseWindow turns the open windows into plain candidates, lets UpdateBannerLogic pick
 * one, and attach then builds the bar there. m_window is set while a bar is attached, together
 * with either m_accessory or m_overlay, and these three guarded pointers are what the other
 * methods test. removeBar takes down the bar but keeps listening for windows, whereas detach also
 * ends the listening.
 */
#include "updatebanner/UpdateBannerHost.h"

#include "selfupdate/UpdaterWindow.h"
#include "updatebanner/UpdateBanner.h"
#include "updatebanner/UpdateBannerView.h"
#include "updatebanner/WindowTracker.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QProxyStyle>
#include <QTimer>
#include <QToolBar>

#include <cmath>

namespace {

// The bar's row has no frame, margins or handle of its own: the bar is all of it.
class FlushToolBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit FlushToolBarStyle(QObject* owner)
    {
        // QWidget::setStyle does not take ownership, so the row is made the parent and deletes the
        // style with itself.
        setParent(owner);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ToolBarFrameWidth:
        case PM_ToolBarItemMargin:
        case PM_ToolBarItemSpacing:
        case PM_ToolBarHandleExtent:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// Measured once, as drawn in its window, and fixed.
int measuredHeight(QWidget* bar)
{
    // Polishing applies the style and font first, so the size hint is the one the bar is drawn
    // with. The bar must already have its parent.
    bar->ensurePolished();
    const int height = UpdateBannerHost::barHeight(bar->sizeHint().height());
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bar->setFixedHeight(height);
    return height;
}

} // namespace

UpdateBannerHost::UpdateBannerHost(UpdateBanner& banner)
    : m_banner(banner)
{
}

UpdateBannerHost::~UpdateBannerHost()
{
    for (const QMetaObject::Connection& observer : std::as_const(m_observers))
        disconnect(observer);
}

UpdateBannerView* UpdateBannerHost::view() const
{
    // addWidget made the bar a child of the row, so it is looked up there. With neither pointer
    // set the cast gives null.
    if (m_accessory)
        return m_accessory->findChild<UpdateBannerView*>();
    return qobject_cast<UpdateBannerView*>(m_overlay.data());
}

int UpdateBannerHost::barHeight(double fittingHeight)
{
    // A natural height of 24 gives 30, and 40.2 gives 41, so text is not cut by rounding down.
    return std::max(int(std::ceil(fittingHeight)), 30);
}

// Expects no bar to be attached, since the pointers to an earlier one would be overwritten. The
// callers remove it or check m_window first.
void UpdateBannerHost::attach(QWidget* window)
{
    auto* bar = new UpdateBannerView(m_banner);
    auto* main = qobject_cast<QMainWindow*>(window);
    const bool titled = UpdateBannerLogic::placement(snapshot(window).hasTitleBar) == UpdateBannerPlacement::titlebarAccessory;
    if (titled && main) {
        // The row under the title bar and every toolbar, across the window.
        auto* row = new QToolBar;
        // QMainWindow::saveState identifies toolbars by object name and warns about one that has
        // none.
        row->setObjectName(QStringLiteral("UpdateBannerRow"));
        row->setStyle(new FlushToolBarStyle(row));
        row->setMovable(false);
        row->setFloatable(false);
        // Keeps the row out of the main window's toolbar menu, where the user could switch it off.
        row->toggleViewAction()->setVisible(false);
        row->setContextMenuPolicy(Qt::PreventContextMenu);
        row->addWidget(bar);
        const int height = measuredHeight(bar);
        row->setFixedHeight(height);
        // The break starts a new line, so the row does not share one with the toolbars already
        // there.
        main->addToolBarBreak(Qt::TopToolBarArea);
        main->addToolBar(Qt::TopToolBarArea, row);
        m_accessory = row;
    } else {
        // The content a window shows; a main window without one has nowhere to put the bar.
        QWidget* content = main ? main->centralWidget() : window;
        if (!content) {
            // The bar has no parent yet, so nothing else would delete it. m_window stays null,
            // which leaves a later attempt open.
            delete bar;
            return;
        }
        bar->setParent(content);
        const int height = measuredHeight(bar);
        // The overlay lies on top of the content and takes no part in its layout.
        bar->setGeometry(0, 0, content->width(), height);
        bar->raise();
        // A child added to a parent that is already visible stays hidden until it is shown.
        bar->show();
        // The filter reports the content's resizes, which the overlay has to follow because no
        // layout manages it.
        content->installEventFilter(this);
        m_overlay = bar;
    }
    m_window = window;
}

void UpdateBannerHost::removeBar()
{
    // Hidden at once, with its release notes, though deleted later.
    if (UpdateBannerView* bar = view()) {
        bar->closeNotes();
        bar->hide();
    }
    if (m_accessory && m_window) {
        // The row may have left this window in the meantime, so it is removed only if it is still
        // found among the window's toolbars.
        if (auto* main = qobject_cast<QMainWindow*>(m_window.data());
            main && main->findChildren<QToolBar*>().contains(m_accessory.data())) {
            // The break is found by the row that follows it, so it must go while the row is still
            // in the layout.
            main->removeToolBarBreak(m_accessory);
            main->removeToolBar(m_accessory);
        }
        // Deletion waits for the event loop, so a call that began in one of the bar's own controls
        // can still return through it.
        m_accessory->deleteLater();
    }
    if (m_overlay) {
        if (QWidget* content = m_overlay->parentWidget())
            content->removeEventFilter(this);
        m_overlay->hide();
        m_overlay->deleteLater();
    }
    // Guarded pointers clear themselves only at the actual deletion. Cleared by hand, they let a
    // new bar be attached straight away.
    m_accessory = nullptr;
    m_overlay = nullptr;
    m_window = nullptr;
}

void UpdateBannerHost::detach()
{
    removeBar();
    for (const QMetaObject::Connection& observer : std::as_const(m_observers))
        disconnect(observer);
    // An empty list is what allows observeWindows to connect again for the next offer.
    m_observers.clear();
}

void UpdateBannerHost::observeWindows()
{
    // Connecting twice would run each slot twice for one signal.
    if (!m_observers.isEmpty())
        return;
    WindowTracker& windows = WindowTracker::shared();
    m_observers.append(connect(&windows, &WindowTracker::windowWillClose, this, &UpdateBannerHost::windowWillGoAway));
    m_observers.append(connect(&windows, &WindowTracker::windowMiniaturized, this, &UpdateBannerHost::windowWillGoAway));
    m_observers.append(connect(&windows, &WindowTracker::windowBecameKey, this, &UpdateBannerHost::windowDidBecomeKey));
}

void UpdateBannerHost::windowWillGoAway(QWidget* window)
{
    // Other windows closing do not matter. After removeBar this also stops a second signal about
    // the same window.
    if (!m_window || window != m_window)
        return;
    removeBar();
    // After this notification, when the choice no longer takes that window.
    QTimer::singleShot(0, this, &UpdateBannerHost::reattachIfNeeded);
}

void UpdateBannerHost::windowDidBecomeKey()
{
    // The guarded pointer is null too when the window was destroyed, so the next key window takes
    // over the bar.
    if (!m_window)
        reattachIfNeeded();
}

void UpdateBannerHost::reattachIfNeeded()
{
    // The delayed call may run after the offer was answered or after another window received the
    // bar.
    if (!m_banner.offer() || m_window)
        return;
    if (QWidget* window = chooseWindow())
        attach(window);
}

QWidget* UpdateBannerHost::chooseWindow() const
{
    const auto windows = candidates();
    QList<UpdateWindowCandidate> snapshots;
    for (const auto& [window, snapshot] : windows)
        snapshots.append(snapshot);
    const std::optional<int> chosen = UpdateBannerLogic::chooseWindow(snapshots);
    if (!chosen)
        return nullptr;
    // The logic knows windows by number only, so the chosen number is matched back to its widget.
    for (const auto& [window, snapshot] : windows) {
        if (snapshot.id == *chosen)
            return window;
    }
    return nullptr;
}

QList<QPair<QWidget*, UpdateWindowCandidate>> UpdateBannerHost::candidates() const
{
    const QList<QWidget*> windows = WindowTracker::shared().frontToBack();
    // The main window: the frontmost ordinary window on show.
    QWidget* main = nullptr;
    // The list runs front to back, so the first match is the frontmost. It stays null if every
    // ordinary window is hidden or minimised.
    for (QWidget* window : windows) {
        if (window->windowType() == Qt::Window && window->isVisible() && !window->isMinimized()) {
            main = window;
            break;
        }
    }
    QList<QPair<QWidget*, UpdateWindowCandidate>> list;
    for (QWidget* window : windows) {
        UpdateWindowCandidate candidate = snapshot(window);
        candidate.isMain = window == main;
        list.append({window, candidate});
    }
    return list;
}

UpdateWindowCandidate UpdateBannerHost::snapshot(QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    const Qt::WindowFlags flags = window->windowFlags();
    UpdateWindowCandidate candidate;
    candidate.id = WindowTracker::shared().number(window);
    candidate.isVisible = window->isVisible();
    candidate.isMiniaturized = window->isMinimized();
    candidate.isKey = QApplication::activeWindow() == window;
    // One window alone cannot tell this; candidates fills it in after comparing them all.
    candidate.isMain = false;
    // Dialogs and tool windows have types of their own and so do not count as ordinary windows.
    candidate.canBecomeMain = type == Qt::Window;
    candidate.isNormalLevel = !flags.testFlag(Qt::WindowStaysOnTopHint) && type != Qt::Popup && type != Qt::ToolTip
        && type != Qt::SplashScreen && type != Qt::Desktop;
    candidate.isSheet = window->windowModality() == Qt::WindowModal && window->parentWidget() != nullptr;
    candidate.isPanel = type == Qt::Tool;
    candidate.isUpdaterWindow = isUpdaterWindow(window);
    candidate.hasTitleBar = !flags.testFlag(Qt::FramelessWindowHint);
    // The frame includes the title bar and borders, so these count towards the minimum size.
    const QRect frame = window->frameGeometry();
    candidate.width = frame.width();
    candidate.height = frame.height();
    return candidate;
}

bool UpdateBannerHost::isUpdaterWindow(const QWidget* window) { return UpdaterWindow::isUpdaterWindow(window); }

void UpdateBannerHost::centreUpdaterWindows(const QRectF& frame)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !isUpdaterWindow(window))
            continue;
        const QSize size = window->frameGeometry().size();
        // Frame size and move both work with the outer frame. A bar window 800 wide at x 100 has
        // its centre at 500, so an updater window 400 wide goes to x 300.
        const int x = int(std::round(frame.center().x() - 0.5 * size.width()));
        const int y = int(std::round(frame.center().y() - 0.5 * size.height()));
        window->move(x, y);
    }
}

bool UpdateBannerHost::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_overlay && watched == m_overlay->parentWidget())
        pinOverlay();
    // The event is only watched, so the content still receives it.
    return false;
}

void UpdateBannerHost::pinOverlay()
{
    // Only the width follows the content; the height stays as measured. Raising keeps the bar
    // above siblings added since.
    m_overlay->setGeometry(0, 0, m_overlay->parentWidget()->width(), m_overlay->height());
    m_overlay->raise();
}

#include "UpdateBannerHost.moc"
