#pragma once

#include "selfupdate/UpdateUserDriver.h"
#include "selfupdate/UpdaterConfig.h"

#include <QObject>

#include <memory>

class SelfUpdater;
class UpdateBanner;
class UpdateBannerUserDriver;
class UpdaterDelegate;

// Owns the updater and gives it the banner's user driver. Made once, at
// launch; when the updater cannot start, that is written to the log once
// and the application runs on without updates.
class UpdateBannerController : public QObject
{
    Q_OBJECT

public:
    // How the controller is put together beyond the banner: the standard
    // windows (empty: the updater's own) and the updater's configuration.
    struct Parts
    {
        std::unique_ptr<UpdateUserDriver> standard;
        UpdaterConfig config;
    };

    UpdateBannerController(bool startUpdater, UpdaterDelegate* delegate, UpdateBanner& banner, Parts parts = {});
    ~UpdateBannerController() override;

    // A check the user asked for; `sender` is not looked at.
    void checkForUpdates(QObject* sender = nullptr);

    SelfUpdater& updater() const { return *m_updater; }
    UpdateBannerUserDriver& userDriver() const { return *m_userDriver; }

private:
    // The driver outlives the updater that reports to it.
    std::unique_ptr<UpdateBannerUserDriver> m_userDriver;
    std::unique_ptr<SelfUpdater> m_updater;
};
