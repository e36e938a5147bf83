#pragma once

#include "updatebanner/UpdateBannerLogic.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRectF>
#include <QToolBar>

class QWidget;
class UpdateBanner;
class UpdateBannerView;

// Puts the update bar into one of the application's windows and takes it
// out again, and moves it when its window closes or is minimised. A main
// window with a title bar carries it as a toolbar row below its other
// toolbars, across the whole width; any other window as an overlay over the
// top of its content. It also chooses the window, tells the updater's own
// windows apart and centres them where the bar was.
class UpdateBannerHost : public QObject
{
    Q_OBJECT

public:
    explicit UpdateBannerHost(UpdateBanner& banner);
    ~UpdateBannerHost() override;

    QWidget* window() const { return m_window; }
    QToolBar* accessory() const { return m_accessory; }
    QWidget* overlay() const { return m_overlay; }
    // The bar on show, or null.
    UpdateBannerView* view() const;
    int observerCount() const { return int(m_observers.size()); }

    void attach(QWidget* window);
    void removeBar();
    void detach();
    void observeWindows();
    void reattachIfNeeded();
    QWidget* chooseWindow() const;
    QList<QPair<QWidget*, UpdateWindowCandidate>> candidates() const;

    static UpdateWindowCandidate snapshot(QWidget* window);
    static bool isUpdaterWindow(const QWidget* window);
    static void centreUpdaterWindows(const QRectF& frame);
    // The bar's height from its natural one: whole points, at least 30.
    static int barHeight(double fittingHeight);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowWillGoAway(QWidget* window);
    void windowDidBecomeKey();
    void pinOverlay();

    UpdateBanner& m_banner;
    QPointer<QWidget> m_window;
    QPointer<QToolBar> m_accessory;
    QPointer<QWidget> m_overlay;
    QList<QMetaObject::Connection> m_observers;
};
