#pragma once

#include "selfupdate/UpdateUserDriver.h"
#include "selfupdate/UpdaterWindow.h"

class QLabel;
class QProgressBar;
class QPushButton;

// One window for the steps that take a while: checking, downloading,
// verifying, ready to install and installing. Closing it cancels what can
// be cancelled and is "later" when the update is ready.
class UpdateProgressWindow : public UpdaterWindow
{
    Q_OBJECT

public:
    enum class Step { checking, downloading, verifying, ready, installing };

    explicit UpdateProgressWindow(const QString& appName, QWidget* parent = nullptr);

    void showChecking(Ack cancel);
    void showDownloading(Ack cancel);
    void setExpectedLength(qint64 length);
    void addReceived(qint64 length);
    void showVerifying();
    void setVerified(double fraction);
    void showReady(Reply reply);
    void showInstalling();

    Step step() const { return m_step; }
    QString status() const;
    QProgressBar* progress() const { return m_progress; }
    // The button on the right: Cancel, or Install and Relaunch.
    QPushButton* actionButton() const { return m_action; }
    // Later, while the update is ready.
    QPushButton* laterButton() const { return m_later; }

    void reject() override;

private:
    void setStep(Step step, const QString& status);
    void cancel();
    void answer(UpdateAnswer answer);

    QString m_appName;
    Step m_step = Step::checking;
    QLabel* m_status = nullptr;
    QLabel* m_detail = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_later = nullptr;
    QPushButton* m_action = nullptr;
    Ack m_cancel;
    Reply m_reply;
    qint64 m_expected = 0;
    qint64 m_received = 0;
};
