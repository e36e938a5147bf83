#pragma once

#include <QDateTime>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>

class QSettings;

// How an updater runs. The defaults are the application's; tests replace
// the clock, the time-outs, the trust, the program file and the restart.
struct UpdaterConfig
{
    // Where the permission, the last check and the skipped version are
    // kept; null: the application's own settings.
    QSettings* settings = nullptr;

    // Trusted besides the system's certificate authorities.
    QList<QSslCertificate> extraCertificates;
    // Hosts downloads may come from besides the feed's own.
    QStringList extraDownloadHosts;

    std::chrono::milliseconds firstCheckDelay = std::chrono::seconds(60);
    std::chrono::milliseconds checkInterval = std::chrono::hours(24);
    std::chrono::milliseconds feedIdleTimeout = std::chrono::seconds(15);
    std::chrono::milliseconds feedTotalTimeout = std::chrono::seconds(60);
    std::chrono::milliseconds artifactIdleTimeout = std::chrono::seconds(30);
    // The whole download, however steadily it comes: 512 MiB at well under
    // 1 MB/s is done within it.
    std::chrono::milliseconds artifactTotalTimeout = std::chrono::minutes(20);
    // A download that brings fewer bytes than these in the window has stalled.
    std::chrono::milliseconds artifactStallWindow = std::chrono::seconds(30);
    qint64 artifactStallBytes = 64 * 1024;
    qint64 maxArtifactBytes = 512LL * 1024 * 1024;

    // Empty: the system clock.
    std::function<QDateTime()> clock;
    // Empty: this program's file.
    QString executablePath;
    // Empty: whether this user may write the program and its folder.
    std::function<bool(const QString& executable)> canReplace;
    // Where the new process learns that it was just installed; empty: the
    // application's data folder.
    QString stateFolder;
    // Saves the application's work before the program is replaced; false
    // (the work could not be saved) leaves the update staged, uninstalled.
    std::function<bool()> prepareForRelaunch;
    // Starts the installed program; empty: a detached process.
    std::function<bool(const QString& program, const QStringList& arguments)> relaunch;
    // Ends this process after the restart was started; empty: the event loop quits.
    std::function<void()> quit;
    // Opens a download page; empty: the desktop's browser.
    std::function<bool(const QUrl&)> openURL;
};
