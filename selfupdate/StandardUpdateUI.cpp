/*
 * Turns the updater's calls into three kinds of window: the update found, the progress of the
 * work, and a short alert. At most one of each is held at a time, in a QPointer. Update found, "up
 * to date", errors and the installed notice close the progress window first, while the working
 * stages from checking to installing share it. Reply and acknowledgement callbacks are moved into
 * the window that shows the question, so the answer goes straight back to the updater. Late notes
 * or download figures for a window that is gone are dropped.
 */
#include "selfupdate/StandardUpdateUI.h"

#include "selfupdate/ReleaseNotes.h"
#include "selfupdate/UpdateAlertWindow.h"
#include "selfupdate/UpdateFoundWindow.h"
#include "selfupdate/UpdateProgressWindow.h"

#include <QCoreApplication>

namespace {

QString text(const char* source) { return QCoreApplication::translate("StandardUpdateUI", source); }

// Hides at once but deletes through the event loop, because the call can come from inside the
// window's own click handler: an alert's answer may lead to dismissInstallation, which disposes of
// that same alert. Null is accepted, so callers need not check.
void dispose(QWidget* window)
{
    if (window) {
        window->hide();
        window->deleteLater();
    }
}

} // namespace

StandardUpdateUI::StandardUpdateUI(AppInfo host)
    : m_host(std::move(host))
{
}

StandardUpdateUI::~StandardUpdateUI()
{
    // Deleted directly, since deleteLater would need an event loop that still runs. A QPointer
    // whose window has already gone is null, and deleting null does nothing.
    delete m_found;
    delete m_progress;
    delete m_alert;
}

QString StandardUpdateUI::appName() const
{
    return m_host.displayNameOrName().value_or(QCoreApplication::applicationName());
}

UpdateProgressWindow& StandardUpdateUI::progress()
{
    // Created on first need and then reused, so verifying, ready and installing follow the
    // download in the same window. After closeProgress the next stage gets a new one.
    if (!m_progress)
        m_progress = new UpdateProgressWindow(appName());
    m_progress->present();
    return *m_progress;
}

void StandardUpdateUI::closeProgress()
{
    dispose(m_progress);
    m_progress = nullptr;
}

void StandardUpdateUI::alert(const QString& message, const QString& informative, const QStringList& buttons,
                             std::function<void(int)> answered)
{
    dispose(m_alert);
    m_alert = new UpdateAlertWindow(message, informative, buttons, std::move(answered));
    m_alert->present();
}

void StandardUpdateUI::updateFound(const FeedItem& item, const UpdateState& state, Reply reply)
{
    // The checking display gives way to the offer, and an older offer is replaced rather than left
    // beside the new one.
    closeProgress();
    dispose(m_found);
    m_found = new UpdateFoundWindow(appName(), m_host.shortVersion.value_or(QString()), item, state, std::move(reply));
    m_found->present();
}

void StandardUpdateUI::focusUpdate()
{
    // Presents only the first window that is visible, the offer before the progress. A hidden
    // window is not brought back, and alerts are not considered.
    for (UpdaterWindow* window : {static_cast<UpdaterWindow*>(m_found.data()), static_cast<UpdaterWindow*>(m_progress.data())}) {
        if (window && window->isVisible())
            return window->present();
    }
}

void StandardUpdateUI::dismissInstallation()
{
    dispose(m_found);
    m_found = nullptr;
    closeProgress();
    // An alert still waiting for its answer (the question to check on its
    // own) is not part of the update and stays.
    if (m_alert && !m_alert->isVisible()) {
        // The alert hides itself before it calls its callback, so a hidden one has been answered
        // and can go.
        dispose(m_alert);
        m_alert = nullptr;
    }
}

void StandardUpdateUI::askAutomaticChecks(std::function<void(bool)> reply)
{
    alert(text("Check for updates automatically?"),
          text("%1 can look for a new version about once a day. You can also check any time with Help › "
               "Check for Updates…").arg(appName()),
          {text("Don’t Check"), text("Check Automatically")},
          [reply = std::move(reply)](int button) {
              // The index follows the order of the button list: 1 is "Check Automatically", while
              // 0 is "Don’t Check" and also what closing the window gives.
              if (reply)
                  reply(button == 1);
          });
}

void StandardUpdateUI::userCheckStarted(Ack cancel) { progress().showChecking(std::move(cancel)); }

void StandardUpdateUI::releaseNotesLoaded(QByteArray notes)
{
    // The notes can arrive after the user has answered and the window has gone. They are read as
    // UTF-8 and reduced from HTML to plain text.
    if (m_found)
        m_found->setNotes(ReleaseNotes::plainText(QString::fromUtf8(notes), QStringLiteral("html")));
}

void StandardUpdateUI::releaseNotesFailed(UpdateError error)
{
    if (m_found)
        m_found->setNotes(error.description);
}

void StandardUpdateUI::updateNotFound(UpdateError, Ack acknowledge)
{
    closeProgress();
    const QString version = m_host.shortVersion.value_or(QString());
    // Both values go into a single arg call, so an application name that itself contains "%2" is
    // not filled in with the version.
    alert(text("You’re up to date"),
          version.isEmpty() ? text("%1 is the newest version.").arg(appName())
                            : text("%1 %2 is the newest version.").arg(appName(), version),
          {text("OK")}, [acknowledge = std::move(acknowledge)](int) {
              if (acknowledge)
                  acknowledge();
          });
}

void StandardUpdateUI::updaterError(UpdateError error, Ack acknowledge)
{
    closeProgress();
    // A build that cannot update itself is a fact to tell, not a failure.
    const bool unavailable = error.kind == UpdateError::Kind::disabled || error.kind == UpdateError::Kind::invalidKey
        || error.kind == UpdateError::Kind::invalidFeed;
    alert(unavailable ? text("Software updates aren’t available") : text("The update didn’t go through"),
          error.description, {text("OK")},
          [acknowledge = std::move(acknowledge)](int) {
              if (acknowledge)
                  acknowledge();
          });
}

void StandardUpdateUI::downloadStarted(Ack cancel)
{
    // The offer has been answered by now, so its window makes room for the progress window.
    dispose(m_found);
    m_found = nullptr;
    progress().showDownloading(std::move(cancel));
}

void StandardUpdateUI::downloadExpectedLength(qint64 length)
{
    // Unlike the stage changes, the figures never create a window: one that comes after closing is
    // ignored.
    if (m_progress)
        m_progress->setExpectedLength(length);
}

void StandardUpdateUI::downloadReceived(qint64 length)
{
    if (m_progress)
        m_progress->addReceived(length);
}

void StandardUpdateUI::extractionStarted() { progress().showVerifying(); }

void StandardUpdateUI::extractionProgress(double fraction)
{
    if (m_progress)
        m_progress->setVerified(fraction);
}

void StandardUpdateUI::readyToInstall(Reply reply) { progress().showReady(std::move(reply)); }

void StandardUpdateUI::installing(bool, Ack) { progress().showInstalling(); }

void StandardUpdateUI::installedAndRelaunched(bool relaunched, Ack acknowledge)
{
    closeProgress();
    const QString version = m_host.shortVersion.value_or(QString());
    alert(text("%1 is updated").arg(appName()),
          relaunched ? text("You’re using version %1 now.").arg(version)
                     : text("The new version starts the next time you open %1.").arg(appName()),
          {text("OK")}, [acknowledge = std::move(acknowledge)](int) {
              if (acknowledge)
                  acknowledge();
          });
}
