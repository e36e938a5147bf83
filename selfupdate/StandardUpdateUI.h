#pragma once

#include "selfupdate/AppInfo.h"
#include "selfupdate/UpdateAlertWindow.h"
#include "selfupdate/UpdateFoundWindow.h"
#include "selfupdate/UpdateProgressWindow.h"
#include "selfupdate/UpdateUserDriver.h"

#include <QPointer>

// The updater's own windows, in plain wording: checking, an update found
// with its release notes, download and verification progress, ready to
// install, installing, installed, up to date and errors, and the question
// whether to check on its own. Each answers the updater directly.
class StandardUpdateUI : public UpdateUserDriver
{
public:
    explicit StandardUpdateUI(AppInfo host);
    ~StandardUpdateUI() override;

    void updateFound(const FeedItem& item, const UpdateState& state, Reply reply) override;
    bool canFocusUpdate() const override { return true; }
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

    // The windows on show, or null.
    UpdateFoundWindow* foundWindow() const { return m_found; }
    UpdateProgressWindow* progressWindow() const { return m_progress; }
    UpdateAlertWindow* alertWindow() const { return m_alert; }

private:
    QString appName() const;
    UpdateProgressWindow& progress();
    void closeProgress();
    void alert(const QString& text, const QString& informative, const QStringList& buttons,
               std::function<void(int)> answered);

    AppInfo m_host;
    QPointer<UpdateFoundWindow> m_found;
    QPointer<UpdateProgressWindow> m_progress;
    QPointer<UpdateAlertWindow> m_alert;
};
