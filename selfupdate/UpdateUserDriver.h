#pragma once

#include "selfupdate/FeedItem.h"
#include "selfupdate/UpdateError.h"

#include <QByteArray>

#include <functional>

enum class UpdateStage { NotDownloaded, Downloaded, Installing };

struct UpdateState
{
    bool userInitiated = false;
    UpdateStage stage = UpdateStage::NotDownloaded;
    bool operator==(const UpdateState&) const = default;
};

enum class UpdateAnswer { Install, Dismiss, Skip };

// Answers and acknowledgements back to the updater; each is acted on once,
// later calls do nothing.
using Reply = std::function<void(UpdateAnswer)>;
using Ack = std::function<void()>;

// Everything the updater shows goes through its user driver, on the GUI
// thread. Every session, however it ends, ends with dismissInstallation().
class UpdateUserDriver
{
public:
    virtual ~UpdateUserDriver() = default;

    virtual void updateFound(const FeedItem& item, const UpdateState& state, Reply reply) = 0;
    virtual bool canFocusUpdate() const { return false; }
    virtual void focusUpdate() {}
    // The updater has finished with the update.
    virtual void dismissInstallation() = 0;
    virtual void askAutomaticChecks(std::function<void(bool)> reply) = 0;
    virtual void userCheckStarted(Ack cancel) = 0;
    virtual void releaseNotesLoaded(QByteArray notes) = 0;
    virtual void releaseNotesFailed(UpdateError error) = 0;
    virtual void updateNotFound(UpdateError error, Ack acknowledge) = 0;
    virtual void updaterError(UpdateError error, Ack acknowledge) = 0;
    virtual void downloadStarted(Ack cancel) = 0;
    virtual void downloadExpectedLength(qint64 length) = 0;
    virtual void downloadReceived(qint64 length) = 0;
    // Verification of the download is reported as its extraction.
    virtual void extractionStarted() = 0;
    virtual void extractionProgress(double fraction) = 0;
    virtual void readyToInstall(Reply reply) = 0;
    virtual void installing(bool appTerminated, Ack retryTermination) = 0;
    virtual void installedAndRelaunched(bool relaunched, Ack acknowledge) = 0;
};
