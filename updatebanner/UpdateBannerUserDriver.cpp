/*
 * Stands between the updater and the standard windows and passes calls through, except that a
 * found update may go to the banner instead. In that case m_held keeps the item, its state and the
 * reply until the banner's handler brings an answer. The answer either goes back to the updater or
 * hands the whole find to the standard windows. After an install answer, m_installFrame remembers
 * where the bar's window was, so that the updater's windows can be centred there as the work
 * proceeds.
 */
#include "updatebanner/UpdateBannerUserDriver.h"

#include "selfupdate/AppInfo.h"
#include "selfupdate/UpdateFeed.h"
#include "updatebanner/UpdateBannerHost.h"

#include <QPointer>

UpdateBannerUserDriver::UpdateBannerUserDriver(std::unique_ptr<UpdateUserDriver> standard, UpdateBanner& banner)
    : m_standard(std::move(standard))
    , m_banner(banner)
{
}

UpdateBanner::Offer UpdateBannerUserDriver::makeOffer(const FeedItem& item, const UpdateState& state)
{
    UpdateBanner::Offer offer;
    offer.appName = UpdateBanner::appName();
    offer.version = item.displayVersion;
    offer.currentVersion = AppInfo::main().shortVersion.value_or(QString());
    offer.notes = UpdateBannerLogic::releaseNotesText(item.description, item.descriptionFormat);
    // A link that is not https is left out rather than opened.
    const std::optional<QUrl> link = item.releaseNotesURL ? item.releaseNotesURL : item.fullReleaseNotesURL;
    // The link to the complete notes is considered only when the item has no release-notes link.
    if (link && UpdateFeed::isSafeLink(*link))
        offer.notesURL = link;
    switch (state.stage) {
    case UpdateStage::Downloaded:
        offer.stage = UpdateBannerStage::downloaded;
        break;
    case UpdateStage::Installing:
        offer.stage = UpdateBannerStage::installing;
        break;
    case UpdateStage::NotDownloaded:
        offer.stage = UpdateBannerStage::notDownloaded;
        break;
    }
    return offer;
}

void UpdateBannerUserDriver::updateFound(const FeedItem& item, const UpdateState& state, Reply reply)
{
    // When the banner does not attach to windows, none is required and the offer still reaches the
    // model.
    const bool hasWindow = m_banner.attachesToWindows() ? m_banner.host().chooseWindow() != nullptr : true;
    const UpdateBannerRoute route = UpdateBannerLogic::route(state.userInitiated, item.critical, item.informationOnly,
                                                              m_banner.isEnabled(), hasWindow);
    if (route == UpdateBannerRoute::standard) {
        // A background find shown in the standard windows still sets the badge; a check the user
        // started does not.
        if (!state.userInitiated)
            m_banner.applyBadge();
        m_standard->updateFound(item, state, std::move(reply));
        return;
    }
    // A newer find replaces the held one, whose reply is never given.
    m_held = Held{item, state, std::move(reply)};
    // The banner is only referenced and may outlive this driver, so the handler checks a guarded
    // pointer. m_held is filled beforehand, so an answer finds it at once.
    m_banner.show(makeOffer(item, state), [self = QPointer<UpdateBannerUserDriver>(this)](UpdateBannerChoice choice) {
        if (self)
            self->answer(choice);
    });
}

void UpdateBannerUserDriver::answer(UpdateBannerChoice choice)
{
    // Nothing is held after a dismissal or an earlier answer, so a reply is not given twice.
    if (!m_held)
        return;
    // Emptied before replying, because a reply may lead to a new find, and that one must not be
    // erased afterwards.
    Held held = std::move(*m_held);
    m_held.reset();
    switch (choice) {
    case UpdateBannerChoice::install:
        // finish stored this frame just before it called the handler. It is empty if there was no
        // window.
        m_installFrame = m_banner.lastFrame();
        held.reply(UpdateAnswer::Install);
        break;
    case UpdateBannerChoice::later:
        m_installFrame.reset();
        held.reply(UpdateAnswer::Dismiss);
        break;
    case UpdateBannerChoice::skip:
        m_installFrame.reset();
        held.reply(UpdateAnswer::Skip);
        break;
    case UpdateBannerChoice::showFullWindow:
        m_installFrame.reset();
        // The reply moves on unanswered, so the standard windows now owe the updater its answer.
        showInStandard(held.item, held.state, std::move(held.reply));
        break;
    }
}

void UpdateBannerUserDriver::showInStandard(const FeedItem& item, const UpdateState& state, Reply reply)
{
    m_standard->updateFound(item, state, std::move(reply));
    // Asked after the find was handed over, since what can be focused may depend on it.
    if (m_standard->canFocusUpdate())
        m_standard->focusUpdate();
}

void UpdateBannerUserDriver::focusUpdate()
{
    // finish takes the bar down and calls the handler, which comes back through answer and opens
    // the standard windows with the held reply.
    if (m_held)
        return m_banner.finish(UpdateBannerChoice::showFullWindow);
    if (m_standard->canFocusUpdate())
        m_standard->focusUpdate();
}

void UpdateBannerUserDriver::dismissInstallation()
{
    if (m_held) {
        // The updater has ended the session, so the held reply is dropped unanswered. The banner
        // is cleared piece by piece because finish would call the handler.
        m_held.reset();
        m_banner.setOffer(std::nullopt);
        m_banner.clearHandler();
        m_banner.host().detach();
    }
    m_installFrame.reset();
    // Outside the condition, because a background find in the standard windows sets the badge with
    // nothing held.
    m_banner.clearBadge();
    m_standard->dismissInstallation();
}

void UpdateBannerUserDriver::centre()
{
    // Without a remembered frame the updater's windows stay where they are.
    if (m_installFrame)
        UpdateBannerHost::centreUpdaterWindows(*m_installFrame);
}

void UpdateBannerUserDriver::askAutomaticChecks(std::function<void(bool)> reply)
{
    m_standard->askAutomaticChecks(std::move(reply));
}

void UpdateBannerUserDriver::userCheckStarted(Ack cancel) { m_standard->userCheckStarted(std::move(cancel)); }

void UpdateBannerUserDriver::releaseNotesLoaded(QByteArray notes) { m_standard->releaseNotesLoaded(std::move(notes)); }

void UpdateBannerUserDriver::releaseNotesFailed(UpdateError error) { m_standard->releaseNotesFailed(std::move(error)); }

void UpdateBannerUserDriver::updateNotFound(UpdateError error, Ack acknowledge)
{
    m_standard->updateNotFound(std::move(error), std::move(acknowledge));
}

void UpdateBannerUserDriver::updaterError(UpdateError error, Ack acknowledge)
{
    m_standard->updaterError(std::move(error), std::move(acknowledge));
}

void UpdateBannerUserDriver::downloadStarted(Ack cancel)
{
    m_standard->downloadStarted(std::move(cancel));
    // Comes after the forwarded call, because only windows already visible are moved.
    centre();
}

void UpdateBannerUserDriver::downloadExpectedLength(qint64 length) { m_standard->downloadExpectedLength(length); }

void UpdateBannerUserDriver::downloadReceived(qint64 length) { m_standard->downloadReceived(length); }

void UpdateBannerUserDriver::extractionStarted()
{
    m_standard->extractionStarted();
    centre();
}

// Progress is forwarded without centring, so a window the user has dragged is not pulled back at
// every step.
void UpdateBannerUserDriver::extractionProgress(double fraction) { m_standard->extractionProgress(fraction); }

void UpdateBannerUserDriver::readyToInstall(Reply reply)
{
    m_standard->readyToInstall(std::move(reply));
    // Centred once more, for whichever updater windows are visible at this stage.
    centre();
}

void UpdateBannerUserDriver::installing(bool appTerminated, Ack retryTermination)
{
    m_standard->installing(appTerminated, std::move(retryTermination));
}

void UpdateBannerUserDriver::installedAndRelaunched(bool relaunched, Ack acknowledge)
{
    m_standard->installedAndRelaunched(relaunched, std::move(acknowledge));
}
