/*
 * Assembles the update chain from the inside out: the standard windows go into the banner's
 * driver, and the driver goes to the updater as a plain pointer. Later checks go straight to that
 * updater.
 */
#include "updatebanner/UpdateBannerController.h"

#include "selfupdate/AppInfo.h"
#include "selfupdate/SelfUpdater.h"
#include "selfupdate/StandardUpdateUI.h"
#include "updatebanner/UpdateBannerUserDriver.h"
#include "updatebanner/WindowTracker.h"

UpdateBannerController::UpdateBannerController(bool startUpdater, UpdaterDelegate* delegate, UpdateBanner& banner,
                                               Parts parts)
{
    // Window order is known from here on.
    WindowTracker::shared();
    // The standard windows are built here only if the caller supplied none.
    std::unique_ptr<UpdateUserDriver> standard = parts.standard ? std::move(parts.standard)
                                                                : std::make_unique<StandardUpdateUI>(AppInfo::main());
    m_userDriver.reset(new UpdateBannerUserDriver(std::move(standard), banner));
    m_updater = std::make_unique<SelfUpdater>(AppInfo::main(), AppInfo::main(), m_userDriver.get(), delegate,
                                              std::move(parts.config));
    if (startUpdater) {
        QString error;
        // A failed start leaves m_updater in place, so updater() and checkForUpdates still have an
        // object to reach.
        if (!m_updater->start(&error))
            qWarning().noquote() << QStringLiteral("UpdateBannerController: the updater failed to start: %1").arg(error);
    }
}

// Defined where both held types are complete, as unique_ptr requires.
UpdateBannerController::~UpdateBannerController() = default;

void UpdateBannerController::checkForUpdates(QObject*) { m_updater->checkForUpdates(); }
