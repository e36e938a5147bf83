/*
 * Runs updates as one session at a time that moves through steps: check the feed, offer, download,
 * verify, install and relaunch. The driver shows each step and answers through callbacks bound to
 * the session's id and step, so a late or repeated answer does nothing. A driver may answer from
 * inside the call that asks, so the session is checked again after such calls before work goes on.
 * A verified download is remembered outside the session and can be installed in a later one.
 * Starting must succeed first, as it sets the public key that later verification uses.
 */
#include "selfupdate/SelfUpdater.h"

#include "selfupdate/Relaunch.h"
#include "selfupdate/UpdateFeed.h"
#include "selfupdate/UpdateSignature.h"
#include "selfupdate/UpdaterDelegate.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <unistd.h>

const QString SelfUpdater::automaticChecksKey = QStringLiteral("Updates/automaticChecks");
const QString SelfUpdater::lastCheckKey = QStringLiteral("Updates/lastCheck");
const QString SelfUpdater::skippedVersionKey = QStringLiteral("Updates/skippedVersion");

namespace {

// Release notes are text for a small window.
constexpr qint64 notesLimit = 256 * 1024;

// Drops a fetch outside its own callback.
void drop(std::unique_ptr<HttpsFetch>& fetch)
{
    // Releasing empties the member at once, so a new fetch can take its place while the old one
    // waits for the event loop to delete it. Cancelling keeps the old one from reporting in the
    // meantime.
    if (HttpsFetch* running = fetch.release()) {
        running->cancel();
        running->deleteLater();
    }
}

} // namespace

SelfUpdater::SelfUpdater(AppInfo host, AppInfo app, UpdateUserDriver* driver, UpdaterDelegate* delegate,
                         UpdaterConfig config, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_app(std::move(app))
    , m_driver(driver)
    , m_delegate(delegate)
    , m_config(std::move(config))
    , m_tls(QSslConfiguration::defaultConfiguration())
    , m_installer(m_config.executablePath.isEmpty() ? QCoreApplication::applicationFilePath() : m_config.executablePath)
{
    // One of the two settings objects must exist, because settings() dereferences whichever
    // applies.
    if (!m_config.settings)
        m_ownSettings = std::make_unique<QSettings>();
    // The extra certificates are added to the default ones and do not replace them.
    if (!m_config.extraCertificates.isEmpty())
        m_tls.addCaCertificates(m_config.extraCertificates);
    // The timer fires once per start, so each path through scheduledCheck that wants a further
    // check must start it again.
    m_schedule.setSingleShot(true);
    connect(&m_schedule, &QTimer::timeout, this, &SelfUpdater::scheduledCheck);
}

SelfUpdater::~SelfUpdater()
{
    // The callbacks of both fetches capture this object, and the fetches are deleted later than
    // it, so they have to be cancelled here.
    drop(m_fetch);
    drop(m_notesFetch);
}

bool SelfUpdater::hasSigningKey() const
{
    // A key of nothing but white space counts as no key.
    return m_app.updatePublicKey && !m_app.updatePublicKey->trimmed().isEmpty();
}

// Gives the first obstacle in the order key missing, key unreadable, feed address unusable.
// start() relies on an empty result to dereference the key and later the address.
std::optional<UpdateError> SelfUpdater::startProblem() const
{
    if (!hasSigningKey())
        return UpdateError::of(UpdateError::Kind::disabled, appName());
    if (!UpdateSignature::publicKey(*m_app.updatePublicKey))
        return UpdateError::of(UpdateError::Kind::invalidKey, appName());
    if (!m_app.updateFeedURL || !UpdateFeed::isSafeLink(*m_app.updateFeedURL))
        return UpdateError::of(UpdateError::Kind::invalidFeed, appName());
    return std::nullopt;
}

// A repeated call after success does nothing and returns true. A failed one changes no state, so
// it can be tried again.
bool SelfUpdater::start(QString* error)
{
    if (m_started)
        return true;
    if (const auto problem = startProblem()) {
        if (error)
            *error = problem->description;
        return false;
    }
    m_publicKey = *UpdateSignature::publicKey(*m_app.updatePublicKey);
    m_started = true;
    // A run that ended during a download or an install left its folder.
    m_installer.removeLeftoverStaging();

    const auto installed = UpdateInstaller::takeInstalledMarker(stateFolder());
    // The marker counts only if the running version is the one it names: a marker for 2.1 found by
    // a running 2.0 is not reported as an installed update.
    if (installed && m_app.shortVersion && UpdateFeed::isVersion(*m_app.shortVersion)
        && UpdateFeed::compareVersions(*installed, *m_app.shortVersion) == 0) {
        // Put off to the event loop, so the driver is not called from inside start(). A session
        // begun in the meantime goes first and this message is dropped.
        QTimer::singleShot(0, this, [this] {
            if (m_session)
                return;
            beginSession(false);
            m_session->step = Step::reporting;
            m_driver->installedAndRelaunched(true, once(Step::reporting, [this] { endSession(); }));
        });
    }

    // An unset permission counts as true here only to start the timer; scheduledCheck then sees
    // that it is unset and asks before it fetches anything.
    if (settings().value(automaticChecksKey, true).toBool())
        m_schedule.start(m_config.firstCheckDelay);
    return true;
}

std::optional<QUrl> SelfUpdater::feedURL() const
{
    if (!hasSigningKey())
        return std::nullopt;
    return m_app.updateFeedURL;
}

QString SelfUpdater::appName() const
{
    return m_host.displayNameOrName().value_or(QCoreApplication::applicationName());
}

QString SelfUpdater::stateFolder() const
{
    return m_config.stateFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                          : m_config.stateFolder;
}

QSettings& SelfUpdater::settings() { return m_config.settings ? *m_config.settings : *m_ownSettings; }

QDateTime SelfUpdater::now() const
{
    return m_config.clock ? m_config.clock() : QDateTime::currentDateTimeUtc();
}

// Applies to a download's first address and to the redirects of feed and download alike. The host
// must equal the feed's or be listed in full: a subdomain of the feed's host does not pass by
// itself.
bool SelfUpdater::mayDownloadFrom(const QUrl& url) const
{
    if (!UpdateFeed::isSafeLink(url) || !m_app.updateFeedURL)
        return false;
    const QString host = url.host();
    return host == m_app.updateFeedURL->host() || m_config.extraDownloadHosts.contains(host, Qt::CaseInsensitive);
}

void SelfUpdater::scheduledCheck()
{
    // The setting has three states: unset asks the user, false ends the schedule, true goes on to
    // the check.
    const QVariant permission = settings().value(automaticChecksKey);
    if (!permission.isValid()) {
        if (m_askingPermission)
            return;
        m_askingPermission = true;
        // The answer may come after the updater is gone, hence the guarded pointer. Clearing the
        // flag makes a second answer do nothing, and a yes enters this method again, now with the
        // permission stored.
        m_driver->askAutomaticChecks([self = QPointer<SelfUpdater>(this)](bool allowed) {
            if (!self || !self->m_askingPermission)
                return;
            self->m_askingPermission = false;
            self->settings().setValue(automaticChecksKey, allowed);
            if (allowed)
                self->scheduledCheck();
        });
        return;
    }
    if (!permission.toBool())
        return;

    const QDateTime last = settings().value(lastCheckKey).toDateTime();
    const QDateTime current = now();
    // A clock set back makes a check due rather than weeks away.
    if (last.isValid() && last <= current) {
        const auto elapsed = std::chrono::milliseconds(last.msecsTo(current));
        // Only the rest of the interval is waited: with an interval of 24 hours and a check 5
        // hours ago, the timer is set to 19.
        if (elapsed < m_config.checkInterval)
            return m_schedule.start(m_config.checkInterval - elapsed);
    }
    // A session is already open, perhaps waiting for the user, so the check is put off instead of
    // replacing it.
    if (m_session)
        return m_schedule.start(m_config.firstCheckDelay);
    // Started before the check itself, so a check that fails does not end the schedule.
    m_schedule.start(m_config.checkInterval);
    beginSession(false);
    fetchFeed();
}

// During an open session this starts no second check; it only brings the present one forward if
// the driver can.
void SelfUpdater::checkForUpdates()
{
    if (m_session) {
        if (m_driver->canFocusUpdate())
            m_driver->focusUpdate();
        return;
    }
    beginSession(true);
    if (!m_started) {
        m_session->step = Step::reporting;
        // If start() was not called there may be no problem to name, and "disabled" is reported
        // instead.
        return report(startProblem().value_or(UpdateError::of(UpdateError::Kind::disabled, appName())));
    }
    // Kept apart because the driver may cancel inside the next call, after which m_session is
    // empty or another session.
    const quint64 id = m_session->id;
    m_driver->userCheckStarted(once(Step::checking, [this] { endSession(); }));
    if (isIn(id, Step::checking))
        fetchFeed();
}

void SelfUpdater::beginSession(bool userInitiated)
{
    // The new number makes callbacks handed out by earlier sessions fail isIn().
    m_session = Session{++m_sessions, userInitiated};
}

bool SelfUpdater::isIn(quint64 id, Step step) const
{
    return m_session && m_session->id == id && m_session->step == step;
}

void SelfUpdater::endSession()
{
    if (!m_session)
        return;
    // The order matters: the fetch writes into the download file through a plain pointer, so it
    // must be stopped before the file is closed and deleted. A verified file stays on disk.
    drop(m_fetch);
    drop(m_notesFetch);
    discardDownload();
    // Cleared before the driver is told, so a check begun from inside that call does not find a
    // session still open.
    m_session.reset();
    m_driver->dismissInstallation();
}

// Wraps an action so that it runs only while the present session is in the given step, and only
// once unless repeatable. It needs an open session, whose id it takes now. The flag is shared
// because copies of the callback must count as one.
Ack SelfUpdater::once(Step step, std::function<void()> act, bool repeatable)
{
    auto used = std::make_shared<bool>(false);
    return [self = QPointer<SelfUpdater>(this), id = m_session->id, step, act = std::move(act), used, repeatable] {
        if (*used || !self || !self->isIn(id, step))
            return;
        *used = !repeatable;
        act();
    };
}

// The same guard as once(), for callbacks that carry the user's answer.
Reply SelfUpdater::onceReply(Step step, std::function<void(UpdateAnswer)> act)
{
    auto used = std::make_shared<bool>(false);
    return [self = QPointer<SelfUpdater>(this), id = m_session->id, step, act = std::move(act), used](UpdateAnswer a) {
        if (*used || !self || !self->isIn(id, step))
            return;
        *used = true;
        act(a);
    };
}

// Errors of a background check stay quiet; every other one is shown.
void SelfUpdater::report(const UpdateError& error)
{
    // Once an update has been offered the step is no longer checking, so a failed download or
    // install is shown even in a background session.
    if (!m_session->userInitiated && m_session->step == Step::checking)
        return endSession();
    discardDownload();
    m_session->step = Step::reporting;
    m_driver->updaterError(error, once(Step::reporting, [this] { endSession(); }));
}

void SelfUpdater::fetchFeed()
{
    // Saved before the answer is known, so a failed check also waits the full interval before the
    // next automatic one.
    settings().setValue(lastCheckKey, now());
    HttpsFetch::Limits limits;
    limits.maxBytes = UpdateFeed::maxBytes;
    limits.idleTimeout = m_config.feedIdleTimeout;
    limits.totalTimeout = m_config.feedTotalTimeout;
    limits.mayRedirectTo = [this](const QUrl& url) { return mayDownloadFrom(url); };
    m_fetch = std::make_unique<HttpsFetch>(m_network, m_tls);
    m_fetch->start(*m_app.updateFeedURL, limits, nullptr, [this](const HttpsFetch::Result& result) { feedArrived(result); });
}

void SelfUpdater::feedArrived(const HttpsFetch::Result& result)
{
    // The result belongs to the fetch's callback, which is still running, so the fetch is only
    // scheduled for deletion here.
    drop(m_fetch);
    if (result.outcome != HttpsFetch::Outcome::ok) {
        const bool tooLarge = result.outcome == HttpsFetch::Outcome::tooLarge;
        // Too large an answer is a fault of the feed; other failures, a status other than 200
        // among them, are shown as unreachable.
        return report(UpdateError::of(tooLarge ? UpdateError::Kind::badFeed : UpdateError::Kind::unreachable, appName()));
    }
    FeedItem item;
    try {
        item = UpdateFeed::read(result.body);
    } catch (const UpdateFeedError&) {
        return report(UpdateError::of(UpdateError::Kind::badFeed, appName()));
    }

    // A running version that is missing or malformed counts as 0, so an update can still be
    // offered.
    const QString running = m_app.shortVersion && UpdateFeed::isVersion(*m_app.shortVersion) ? *m_app.shortVersion
                                                                                             : QStringLiteral("0");
    const QString skipped = settings().value(skippedVersionKey).toString();
    const bool newer = UpdateFeed::compareVersions(item.version, running) > 0;
    // Skipping a version hides it and older ones from background checks only: with 2.3 skipped,
    // 2.2 and 2.3 stay quiet and 2.4 is offered. A check the user asked for ignores it.
    const bool skippedHere = !m_session->userInitiated && UpdateFeed::isVersion(skipped)
        && UpdateFeed::compareVersions(item.version, skipped) <= 0;
    if (!newer || skippedHere) {
        if (!m_session->userInitiated)
            return endSession();
        m_session->step = Step::reporting;
        return m_driver->updateNotFound(UpdateError::of(UpdateError::Kind::noUpdate, appName()),
                                        once(Step::reporting, [this] { endSession(); }));
    }
    offer(std::move(item));
}

void SelfUpdater::offer(FeedItem item)
{
    const bool replaceable = m_config.canReplace ? m_config.canReplace(m_installer.executable())
                                                 : UpdateInstaller::canReplace(m_installer.executable());
    // A program that cannot be replaced in place still gets the offer, but installing then only
    // opens the download page.
    if (!replaceable)
        item.informationOnly = true;
    // The remembered version must match and the installer must still have its file; then the offer
    // skips the download and goes straight to install.
    const bool staged = m_staged && m_staged->version == item.version && m_installer.isStaged();
    // Item, stage and step are set before the driver is called, because its answer may come from
    // inside updateFound and reads them.
    m_session->item = item;
    m_session->stage = staged ? UpdateStage::Installing : UpdateStage::NotDownloaded;
    m_session->step = Step::offered;
    const quint64 id = m_session->id;
    m_driver->updateFound(item, {m_session->userInitiated, m_session->stage},
                          onceReply(Step::offered, [this](UpdateAnswer answer) { answered(answer); }));
    if (isIn(id, Step::offered) && item.releaseNotesURL && !item.description)
        loadReleaseNotes(*item.releaseNotesURL);
}

void SelfUpdater::loadReleaseNotes(const QUrl& url)
{
    HttpsFetch::Limits limits;
    limits.maxBytes = notesLimit;
    limits.idleTimeout = m_config.feedIdleTimeout;
    limits.totalTimeout = m_config.feedTotalTimeout;
    // Notes may be redirected to any https host, unlike feed and download.
    limits.mayRedirectTo = [](const QUrl&) { return true; };
    const quint64 id = m_session->id;
    m_notesFetch = std::make_unique<HttpsFetch>(m_network, m_tls);
    m_notesFetch->start(url, limits, nullptr, [this, id](const HttpsFetch::Result& result) {
        drop(m_notesFetch);
        // The offer may have been answered while the notes were loading. A failure here is only
        // passed on; the offer stays open.
        if (!isIn(id, Step::offered))
            return;
        if (result.outcome == HttpsFetch::Outcome::ok)
            m_driver->releaseNotesLoaded(result.body);
        else
            m_driver->releaseNotesFailed(UpdateError::of(UpdateError::Kind::notesFailed, appName()));
    });
}

void SelfUpdater::answered(UpdateAnswer answer)
{
    drop(m_notesFetch);
    // A copy, because the session that holds the item may be ended below.
    const FeedItem item = *m_session->item;
    switch (answer) {
    case UpdateAnswer::Skip:
        settings().setValue(skippedVersionKey, item.version);
        // A verified file of the skipped version is thrown away too. The memory of it is cleared
        // along with the files, so no later offer takes it as ready.
        if (m_staged && m_staged->version == item.version) {
            m_staged.reset();
            m_installer.discard();
        }
        return endSession();
    case UpdateAnswer::Dismiss:
        return endSession();
    case UpdateAnswer::Install:
        break;
    }
    if (item.informationOnly) {
        if (UpdateFeed::isSafeLink(item.downloadPage)) {
            if (m_config.openURL)
                m_config.openURL(item.downloadPage);
            else
                QDesktopServices::openUrl(item.downloadPage);
        }
        return endSession();
    }
    if (m_session->stage == UpdateStage::Installing)
        return install();
    download();
}

void SelfUpdater::download()
{
    m_session->step = Step::downloading;
    // An item that is not informationOnly must carry an artifact by this point.
    const Artifact artifact = *m_session->item->artifact;
    if (artifact.length > m_config.maxArtifactBytes || !mayDownloadFrom(artifact.url))
        return report(UpdateError::of(UpdateError::Kind::downloadFailed, appName()));
    // Cleared before the staging folder is prepared: while it is set, discardDownload() keeps the
    // folder, and a failed download would stay behind.
    m_staged.reset();
    QString why;
    if (!m_installer.prepareStaging(&why))
        return report(UpdateError::of(UpdateError::Kind::downloadFailed, appName(), why));
    m_download = std::make_unique<QFile>(m_installer.stagedPath());
    // NewOnly makes opening fail if the file already exists, so nothing is written into an older
    // one.
    if (!m_download->open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return report(UpdateError::of(UpdateError::Kind::downloadFailed, appName(), m_download->errorString()));

    const quint64 id = m_session->id;
    m_driver->downloadStarted(once(Step::downloading, [this] { endSession(); }));
    if (!isIn(id, Step::downloading))
        return;
    m_driver->downloadExpectedLength(artifact.length);
    if (!isIn(id, Step::downloading))
        return;

    HttpsFetch::Limits limits;
    // With a declared length of 1000, byte 1001 ends the fetch as too large, while a body of 900
    // is of wrong length. Both are later reported as not verified.
    limits.maxBytes = artifact.length;
    limits.exactLength = artifact.length;
    limits.idleTimeout = m_config.artifactIdleTimeout;
    limits.totalTimeout = m_config.artifactTotalTimeout;
    limits.stallWindow = m_config.artifactStallWindow;
    limits.stallBytes = m_config.artifactStallBytes;
    limits.mayRedirectTo = [this](const QUrl& url) { return mayDownloadFrom(url); };
    m_fetch = std::make_unique<HttpsFetch>(m_network, m_tls);
    m_fetch->start(
        artifact.url, limits, m_download.get(), [this](const HttpsFetch::Result& result) { downloaded(result); },
        [this, id](qint64 length) {
            if (isIn(id, Step::downloading))
                m_driver->downloadReceived(length);
        });
}

void SelfUpdater::downloaded(const HttpsFetch::Result& result)
{
    drop(m_fetch);
    using Outcome = HttpsFetch::Outcome;
    if (result.outcome != Outcome::ok) {
        const bool mismatch = result.outcome == Outcome::wrongLength || result.outcome == Outcome::tooLarge;
        return report(UpdateError::of(mismatch ? UpdateError::Kind::notVerified : UpdateError::Kind::downloadFailed,
                                      appName()));
    }
    // flush() hands Qt's buffer to the system and fsync() puts it on disk. Both need the open
    // file, so they come before close(), and a failure in either rejects the download.
    const bool written = m_download->flush() && ::fsync(m_download->handle()) == 0;
    m_download->close();
    m_download.reset();
    if (!written)
        return report(UpdateError::of(UpdateError::Kind::downloadFailed, appName()));

    const quint64 id = m_session->id;
    // Copied because a driver call below may end the session, while the artifact is a reference
    // into this item.
    const FeedItem item = *m_session->item;
    const Artifact& artifact = *item.artifact;
    m_session->step = Step::verifying;
    m_driver->extractionStarted();
    if (!isIn(id, Step::verifying))
        return;
    if (result.sha256 != artifact.sha256)
        return report(UpdateError::of(UpdateError::Kind::notVerified, appName()));
    m_driver->extractionProgress(0.5);
    if (!isIn(id, Step::verifying))
        return;
    // The signed text is built from version, digest and size, so a signature made for another
    // version does not fit this file even if its bytes are the same.
    const QByteArray signedText = UpdateSignature::message(item.version, result.sha256, result.size);
    if (!UpdateSignature::verify(m_publicKey, signedText, artifact.signature))
        return report(UpdateError::of(UpdateError::Kind::notVerified, appName()));
    m_driver->extractionProgress(1.0);
    if (!isIn(id, Step::verifying))
        return;

    // Set only after digest and signature have both passed. From here on the end of the session
    // leaves the file in place.
    m_staged = item;
    m_session->step = Step::readyToInstall;
    m_driver->readyToInstall(onceReply(Step::readyToInstall, [this](UpdateAnswer answer) { readyAnswered(answer); }));
}

void SelfUpdater::readyAnswered(UpdateAnswer answer)
{
    switch (answer) {
    case UpdateAnswer::Install:
        return install();
    case UpdateAnswer::Skip:
        settings().setValue(skippedVersionKey, m_session->item->version);
        // Cleared before the session ends, so the file is not kept for a later offer.
        m_staged.reset();
        m_installer.discard();
        return endSession();
    case UpdateAnswer::Dismiss:
        // The verified file stays staged: the next offer of this version is "restart to update".
        return endSession();
    }
}

void SelfUpdater::install()
{
    m_session->step = Step::installing;
    const quint64 id = m_session->id;
    const auto quit = [this] {
        if (m_config.quit)
            m_config.quit();
        else
            QCoreApplication::quit();
    };
    // This callback is repeatable, so the driver can ask to quit again if the first request did
    // not end the program. It works only while the step is installing.
    m_driver->installing(false, once(Step::installing, quit, true));
    if (!isIn(id, Step::installing))
        return;

    const QString version = m_session->item->version;
    // The work is saved first; what cannot be saved is not left behind.
    if (m_config.prepareForRelaunch && !m_config.prepareForRelaunch())
        return report(UpdateError::of(UpdateError::Kind::installFailed, appName(),
                                      QCoreApplication::translate("SelfUpdater", "Your work couldn’t be saved.")));
    // The staged file may have changed on disk since it was verified (an
    // update kept for a restart waits there): verified again right before
    // it replaces the program.
    const std::optional<Artifact> artifact = m_staged ? m_staged->artifact : std::nullopt;
    // Digest and size are computed from the staged file again, not taken from the download. They
    // must match the artifact and carry its signature for this same version, or the file is
    // discarded.
    const auto digest = m_installer.stagedDigest();
    if (!artifact || !digest || m_staged->version != version || digest->size != artifact->length
        || digest->sha256 != artifact->sha256
        || !UpdateSignature::verify(m_publicKey, UpdateSignature::message(version, digest->sha256, digest->size),
                                    artifact->signature)) {
        m_staged.reset();
        m_installer.discard();
        return report(UpdateError::of(UpdateError::Kind::notVerified, appName()));
    }
    QString why;
    const bool installed = m_installer.install(&why);
    // Forgotten whether or not the install worked, so a failed one needs a new download.
    m_staged.reset();
    if (!installed) {
        m_installer.discard();
        return report(UpdateError::of(UpdateError::Kind::installFailed, appName(), why));
    }
    // Written before the relaunch, because the new process looks for it in start() to report the
    // update as installed.
    UpdateInstaller::writeInstalledMarker(stateFolder(), version);
    if (m_delegate)
        m_delegate->updaterWillRelaunch();

    // The new process waits for this one to end before it opens anything,
    // so the two never write the same files.
    const QStringList arguments{Relaunch::argument(QCoreApplication::applicationPid())};
    const bool relaunched = m_config.relaunch ? m_config.relaunch(m_installer.executable(), arguments)
                                              : QProcess::startDetached(m_installer.executable(), arguments);
    // The program on disk is already the new one, so this is no install error: the driver is told
    // that the relaunch failed, and this process goes on running.
    if (!relaunched) {
        m_session->step = Step::reporting;
        return m_driver->installedAndRelaunched(false, once(Step::reporting, [this] { endSession(); }));
    }
    // The local quit below is called directly, without the session guard, so it still works once
    // the session is gone.
    endSession();
    quit();
}

// Closes an unfinished file before the installer clears its folder. With a verified update
// remembered, the folder is left alone.
void SelfUpdater::discardDownload()
{
    if (m_download) {
        m_download->close();
        m_download.reset();
    }
    if (!m_staged)
        m_installer.discard();
}
