#pragma once

#include "selfupdate/UpdateUserDriver.h"

#include <QStringList>

#include <optional>

// A user driver that shows nothing: it writes down each call (with its
// main argument) and keeps the last reply and acknowledgement of each kind,
// so a test can answer as a user would.
class RecordingUserDriver : public UpdateUserDriver
{
public:
    QStringList events;
    std::optional<FeedItem> item;
    std::optional<UpdateState> state;
    std::optional<UpdateError> error;
    QByteArray notes;
    qint64 expectedLength = -1;
    qint64 received = 0;
    Reply reply;      // from updateFound
    Reply readyReply; // from readyToInstall
    Ack cancel;       // from userCheckStarted or downloadStarted
    Ack acknowledge;  // from updateNotFound, updaterError, installedAndRelaunched
    Ack retry;        // from installing
    std::function<void(bool)> permission;
    bool focusable = true;

    // Whether an event starting with `prefix` was recorded.
    bool saw(const QString& prefix) const;
    int count(const QString& prefix) const;

    void updateFound(const FeedItem& item, const UpdateState& state, Reply reply) override;
    bool canFocusUpdate() const override { return focusable; }
    void focusUpdate() override;
    void dismissInstallation() override;
    void askAutomaticChecks(std::function<void(bool)> reply) override;
    void userCheckStarted(Ack cancel) override;
    void releaseNotesLoaded(QByteArray notes) override;
    void releaseNotesFailed(UpdateError error) override;
    void updateNotFound(UpdateError error, Ack acknowledge) override;
    void updaterError(UpdateError error, Ack acknowledge) override;
    void downloadStarted(Ack cancel) override;
    void downloadExpectedLength(qint64 length) override;
    void downloadReceived(qint64 length) override;
    void extractionStarted() override;
    void extractionProgress(double fraction) override;
    void readyToInstall(Reply reply) override;
    void installing(bool appTerminated, Ack retryTermination) override;
    void installedAndRelaunched(bool relaunched, Ack acknowledge) override;
};
