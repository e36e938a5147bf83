#pragma once

#include "selfupdate/AppInfo.h"
#include "selfupdate/FeedItem.h"
#include "selfupdate/HttpsFetch.h"
#include "selfupdate/UpdateError.h"
#include "selfupdate/UpdateInstaller.h"
#include "selfupdate/UpdateUserDriver.h"
#include "selfupdate/UpdaterConfig.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QSslConfiguration>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QFile;
class QSettings;
class UpdaterDelegate;

// The program's own updater. It reads the feed built into the application,
// offers a newer version through its user driver, downloads it over https
// into a private folder, verifies its length, SHA-256 and Ed25519 signature
// before anything runs, and replaces the program file and restarts it. A
// copy this user cannot replace (installed by the package manager) is only
// shown where to download the new version. Nothing runs through a shell
// and nothing asks for other privileges.
//
// Background checks run about once a day, the first a minute after start
// when one is due, after the user allowed them once; they never offer a
// version at or below one the user skipped. A check the user starts shows
// it all the same.
class SelfUpdater : public QObject
{
    Q_OBJECT

public:
    // Settings keys.
    static const QString automaticChecksKey;
    static const QString lastCheckKey;
    static const QString skippedVersionKey;

    // `host` names the application in the driver's texts; `app` gives the
    // running version, the feed and the signing key.
    SelfUpdater(AppInfo host, AppInfo app, UpdateUserDriver* driver, UpdaterDelegate* delegate = nullptr,
                UpdaterConfig config = {}, QObject* parent = nullptr);
    ~SelfUpdater() override;

    // Arms the schedule. Fails, with the reason, when the build has no
    // signing key, when the key cannot be read or the feed is not https.
    bool start(QString* error);
    bool isStarted() const { return m_started; }
    // A check the user asked for; on an updater that did not start, the
    // driver is shown why.
    void checkForUpdates();
    // The feed this build reads; none when it does not update itself.
    std::optional<QUrl> feedURL() const;

    bool hasSession() const { return m_session.has_value(); }
    // A verified update waiting for the restart.
    const std::optional<FeedItem>& stagedUpdate() const { return m_staged; }

private:
    struct Session
    {
        enum class Step { checking, offered, downloading, verifying, readyToInstall, installing, reporting };
        quint64 id = 0;
        bool userInitiated = false;
        Step step = Step::checking;
        std::optional<FeedItem> item;
        UpdateStage stage = UpdateStage::NotDownloaded;
    };
    using Step = Session::Step;

    // A build without a signing key does not update itself.
    bool hasSigningKey() const;
    std::optional<UpdateError> startProblem() const;
    QString appName() const;
    QSettings& settings();
    // Where the note of an installed update waits for the restarted program.
    QString stateFolder() const;
    QDateTime now() const;
    bool mayDownloadFrom(const QUrl& url) const;

    void scheduledCheck();
    void beginSession(bool userInitiated);
    bool isIn(quint64 id, Step step) const;
    void endSession();
    // The answer or acknowledgement for the current session's `step`: acted
    // on once, and only while the session is still at that step.
    Ack once(Step step, std::function<void()> act, bool repeatable = false);
    Reply onceReply(Step step, std::function<void(UpdateAnswer)> act);
    void report(const UpdateError& error);

    void fetchFeed();
    void feedArrived(const HttpsFetch::Result& result);
    void offer(FeedItem item);
    void loadReleaseNotes(const QUrl& url);
    void answered(UpdateAnswer answer);
    void download();
    void downloaded(const HttpsFetch::Result& result);
    void readyAnswered(UpdateAnswer answer);
    void install();
    void discardDownload();

    AppInfo m_host;
    AppInfo m_app;
    UpdateUserDriver* m_driver;
    UpdaterDelegate* m_delegate;
    UpdaterConfig m_config;
    std::unique_ptr<QSettings> m_ownSettings;
    QNetworkAccessManager m_network;
    QSslConfiguration m_tls;
    QByteArray m_publicKey;
    UpdateInstaller m_installer;
    QTimer m_schedule;
    bool m_started = false;
    bool m_askingPermission = false;

    std::optional<Session> m_session;
    quint64 m_sessions = 0;
    std::unique_ptr<HttpsFetch> m_fetch;
    std::unique_ptr<HttpsFetch> m_notesFetch;
    std::unique_ptr<QFile> m_download;
    std::optional<FeedItem> m_staged;
};
