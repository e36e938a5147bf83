/*
 * Leads one dialog through the steps of an update. Each show function stores or drops the callback
 * for its step and then calls setStep(), which resets the texts, the buttons and the bar. The
 * length and progress setters only refine the current step, so they must follow the show function
 * they belong to. The buttons and reject() use m_cancel while checking or downloading and m_reply
 * when ready; both are emptied before being called, so each runs at most once.
 */
#include "selfupdate/UpdateProgressWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "19.9 MB", as the file managers count.
QString dataSize(const QLocale& locale, qint64 bytes)
{
    return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

} // namespace

UpdateProgressWindow::UpdateProgressWindow(const QString& appName, QWidget* parent)
    : UpdaterWindow(parent)
    , m_appName(appName)
{
    m_status = new QLabel;
    m_status->setTextFormat(Qt::PlainText);
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    m_detail = new QLabel;
    m_detail->setTextFormat(Qt::PlainText);
    m_detail->setWordWrap(true);
    m_progress = new QProgressBar;
    m_progress->setTextVisible(false);

    m_later = new QPushButton(tr("Later"));
    m_later->setAutoDefault(false);
    connect(m_later, &QPushButton::clicked, this, [this] { answer(UpdateAnswer::Dismiss); });
    m_action = new QPushButton;
    m_action->setAutoDefault(false);
    // The button serves two roles, so the step is read at the click and not when connecting.
    connect(m_action, &QPushButton::clicked, this, [this] {
        if (m_step == Step::ready)
            answer(UpdateAnswer::Install);
        else
            cancel();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_later);
    buttons->addWidget(m_action);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(m_detail);
    layout->addLayout(buttons);
    setMinimumWidth(400);
}

void UpdateProgressWindow::setStep(Step step, const QString& status)
{
    // This clears the detail text and makes the bar busy, so callers set their own detail, range
    // or value afterwards. Done earlier, those would be lost.
    m_step = step;
    m_status->setText(status);
    m_detail->clear();
    m_later->setVisible(step == Step::ready);
    m_action->setVisible(step == Step::checking || step == Step::downloading || step == Step::ready);
    m_action->setText(step == Step::ready ? tr("Install and Relaunch") : tr("Cancel"));
    m_action->setDefault(step == Step::ready);
    m_progress->setVisible(step != Step::ready);
    // No range is the busy indicator.
    m_progress->setRange(0, 0);
}

void UpdateProgressWindow::showChecking(Ack cancel)
{
    m_cancel = std::move(cancel);
    setStep(Step::checking, tr("Checking for updates…"));
}

void UpdateProgressWindow::showDownloading(Ack cancel)
{
    m_cancel = std::move(cancel);
    // Both counters restart here, so a second download doesn't add to the first one's total.
    m_expected = 0;
    m_received = 0;
    setStep(Step::downloading, tr("Downloading the update…"));
}

void UpdateProgressWindow::setExpectedLength(qint64 length)
{
    m_expected = length;
    // A fixed range of 1000 keeps the bar's int values small for any file size. addReceived(0)
    // then redraws with the bytes already counted.
    m_progress->setRange(0, 1000);
    addReceived(0);
}

void UpdateProgressWindow::addReceived(qint64 length)
{
    // The length is the size of the new piece, not a running total.
    m_received += length;
    const QLocale locale;
    if (m_expected > 0) {
        // With 500 of 2000 bytes received the value is 500 * 1000 / 2000 = 250, a quarter of the
        // bar. More bytes than announced stop at 1000. The product is formed in 64 bits before the
        // cast.
        m_progress->setValue(int(std::min<qint64>(1000, m_received * 1000 / m_expected)));
        m_detail->setText(tr("%1 of %2").arg(dataSize(locale, m_received), dataSize(locale, m_expected)));
    } else {
        m_detail->setText(dataSize(locale, m_received));
    }
}

void UpdateProgressWindow::showVerifying()
{
    // From here the download can no longer be cancelled through this window.
    m_cancel = nullptr;
    setStep(Step::verifying, tr("Verifying the update…"));
    // setStep() left the bar busy; a real range is needed for setVerified() to show a fraction.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
}

void UpdateProgressWindow::setVerified(double fraction)
{
    // Fractions outside 0 to 1 are clamped; 0.25 becomes 250.
    m_progress->setValue(int(std::clamp(fraction, 0.0, 1.0) * 1000));
}

void UpdateProgressWindow::showReady(Reply reply)
{
    m_cancel = nullptr;
    m_reply = std::move(reply);
    setStep(Step::ready, tr("Ready to install"));
    m_detail->setText(tr("The update is downloaded and verified. %1 restarts to finish installing it.").arg(m_appName));
}

void UpdateProgressWindow::showInstalling()
{
    // A late answer to the ready question is dropped once installation begins.
    m_reply = nullptr;
    setStep(Step::installing, tr("Installing the update…"));
}

QString UpdateProgressWindow::status() const { return m_status->text(); }

// Escape and the close button: verification and installation run to
// their end; anything else is cancelled or put off.
void UpdateProgressWindow::reject()
{
    // Returning without calling the base class keeps the dialog open.
    if (m_step == Step::verifying || m_step == Step::installing)
        return;
    // The callback runs before the base class closes the dialog. If it was already used, only the
    // closing remains.
    if (m_step == Step::ready)
        answer(UpdateAnswer::Dismiss);
    else
        cancel();
    QDialog::reject();
}

void UpdateProgressWindow::cancel()
{
    // Emptying the member first means that a callback which leads back here finds nothing to call
    // again.
    auto cancel = std::move(m_cancel);
    m_cancel = nullptr;
    if (cancel)
        cancel();
}

void UpdateProgressWindow::answer(UpdateAnswer answer)
{
    auto reply = std::move(m_reply);
    m_reply = nullptr;
    if (reply)
        reply(answer);
}
