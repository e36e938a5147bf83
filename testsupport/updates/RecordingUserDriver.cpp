/*
 * Stands in for the user interface of an updater: calls become text lines in events, in order, and
 * their arguments and callbacks are stored. No callback is run here; the test inspects the record
 * and then invokes the stored one to move the updater on. Each field holds only the latest value,
 * so a callback must be used before another call overwrites it.
 */
#include "testsupport/updates/RecordingUserDriver.h"

#include <algorithm>

namespace {

QString stageName(UpdateStage stage)
{
    switch (stage) {
    case UpdateStage::NotDownloaded: return QStringLiteral("notDownloaded");
    case UpdateStage::Downloaded: return QStringLiteral("downloaded");
    case UpdateStage::Installing: return QStringLiteral("installing");
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new stage has no name here.
    return {};
}

} // namespace

bool RecordingUserDriver::saw(const QString& prefix) const { return count(prefix) > 0; }

int RecordingUserDriver::count(const QString& prefix) const
{
    // Matching by prefix lets a test leave out the arguments: "releaseNotes" counts both the
    // loaded and the failed events, and an empty prefix counts everything.
    return int(std::count_if(events.begin(), events.end(), [&](const QString& e) { return e.startsWith(prefix); }));
}

void RecordingUserDriver::updateFound(const FeedItem& found, const UpdateState& foundState, Reply answer)
{
    // Gives, for example, "updateFound 1.2.0 user downloaded". The three texts are filled in by
    // one arg call, so a percent sign in the version is not taken for a placeholder.
    events << QStringLiteral("updateFound %1 %2 %3")
                  .arg(found.version, foundState.userInitiated ? QStringLiteral("user") : QStringLiteral("background"),
                       stageName(foundState.stage));
    item = found;
    state = foundState;
    reply = std::move(answer);
}

void RecordingUserDriver::focusUpdate() { events << QStringLiteral("focusUpdate"); }

void RecordingUserDriver::dismissInstallation() { events << QStringLiteral("dismissInstallation"); }

void RecordingUserDriver::askAutomaticChecks(std::function<void(bool)> answer)
{
    events << QStringLiteral("askAutomaticChecks");
    permission = std::move(answer);
}

void RecordingUserDriver::userCheckStarted(Ack cancelCheck)
{
    events << QStringLiteral("userCheckStarted");
    cancel = std::move(cancelCheck);
}

void RecordingUserDriver::releaseNotesLoaded(QByteArray loaded)
{
    events << QStringLiteral("releaseNotesLoaded");
    notes = std::move(loaded);
}

void RecordingUserDriver::releaseNotesFailed(UpdateError failure)
{
    events << QStringLiteral("releaseNotesFailed");
    // This call brings no acknowledgement, so acknowledge keeps whatever an earlier call left.
    error = std::move(failure);
}

void RecordingUserDriver::updateNotFound(UpdateError failure, Ack ack)
{
    events << QStringLiteral("updateNotFound");
    error = std::move(failure);
    acknowledge = std::move(ack);
}

void RecordingUserDriver::updaterError(UpdateError failure, Ack ack)
{
    // The kind is written as its number, so expected strings depend on the order of the
    // enumerators.
    events << QStringLiteral("updaterError %1").arg(int(failure.kind));
    error = std::move(failure);
    acknowledge = std::move(ack);
}

void RecordingUserDriver::downloadStarted(Ack cancelDownload)
{
    events << QStringLiteral("downloadStarted");
    // Replaces the cancel callback of the check that led here.
    cancel = std::move(cancelDownload);
    // The total restarts with each download, while expectedLength keeps its old value until a new
    // length is reported.
    received = 0;
}

void RecordingUserDriver::downloadExpectedLength(qint64 length)
{
    events << QStringLiteral("downloadExpectedLength %1").arg(length);
    expectedLength = length;
}

// Pieces arrive in sizes the network chooses: counted, not listed.
void RecordingUserDriver::downloadReceived(qint64 length) { received += length; }

void RecordingUserDriver::extractionStarted() { events << QStringLiteral("extractionStarted"); }

void RecordingUserDriver::extractionProgress(double fraction)
{
    // Numbers take their short form: 0.5 is recorded as "0.5" and 1.0 as "1".
    events << QStringLiteral("extractionProgress %1").arg(fraction);
}

void RecordingUserDriver::readyToInstall(Reply answer)
{
    events << QStringLiteral("readyToInstall");
    // Kept apart from reply, so the answer to the found update is not overwritten.
    readyReply = std::move(answer);
}

void RecordingUserDriver::installing(bool appTerminated, Ack retryTermination)
{
    events << QStringLiteral("installing %1").arg(appTerminated ? "terminated" : "running");
    retry = std::move(retryTermination);
}

void RecordingUserDriver::installedAndRelaunched(bool relaunched, Ack ack)
{
    events << QStringLiteral("installedAndRelaunched %1").arg(relaunched ? "relaunched" : "not relaunched");
    acknowledge = std::move(ack);
}
