/*
 * Builds the dialog that announces a feed item and turns the user's choice into one UpdateAnswer.
 * The constructor derives the texts, the notes box and the buttons from the item and the update
 * state; notes that arrive later go in through setNotes(). The answer buttons and the dialog's
 * rejected signal all lead to answer(), which uses up m_reply, so the first choice wins. Opening
 * the release notes goes to the browser and leaves the question open.
 */
#include "selfupdate/UpdateFoundWindow.h"

#include "selfupdate/LinkButton.h"
#include "selfupdate/ReleaseNotes.h"
#include "selfupdate/UpdateFeed.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

UpdateFoundWindow::UpdateFoundWindow(const QString& appName, const QString& currentVersion, const FeedItem& item,
                                     const UpdateState& state, Reply reply, QWidget* parent)
    : UpdaterWindow(parent)
    , m_reply(std::move(reply))
{
    m_heading = new QLabel(tr("A new version of %1 is available").arg(appName));
    m_heading->setTextFormat(Qt::PlainText);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.15);
    m_heading->setFont(headingFont);

    // The multi-argument arg() fills all places in one pass, so a "%2" inside the app name stays
    // literal text. The label is set to plain text below, so markup in a feed value is shown as
    // written.
    QString detail = currentVersion.isEmpty()
        ? tr("%1 %2 is ready.").arg(appName, item.displayVersion)
        : tr("%1 %2 is ready. You have version %3.").arg(appName, item.displayVersion, currentVersion);
    if (item.critical)
        detail += QLatin1Char(' ') + tr("This update is important.");
    if (item.informationOnly)
        detail += QLatin1Char(' ') + tr("It’s on its download page.");
    auto* detailLabel = new QLabel(detail);
    detailLabel->setTextFormat(Qt::PlainText);
    detailLabel->setWordWrap(true);

    m_notes = new QPlainTextEdit;
    m_notes->setReadOnly(true);
    m_notes->setMinimumHeight(160);
    const QString notes = ReleaseNotes::plainText(item.description, item.descriptionFormat);
    // Text from the item itself wins. Without it, the placeholder tells notes that are still to
    // come through setNotes() from an item that has none.
    if (!notes.isEmpty())
        m_notes->setPlainText(notes);
    else if (item.releaseNotesURL)
        m_notes->setPlaceholderText(tr("Loading the release notes…"));
    else
        m_notes->setPlaceholderText(tr("No release notes."));

    auto* buttons = new QHBoxLayout;
    const std::optional<QUrl> link = item.releaseNotesURL ? item.releaseNotesURL : item.fullReleaseNotesURL;
    if (link && UpdateFeed::isSafeLink(*link)) {
        m_releaseNotes = makeLinkButton(tr("Open Release Notes"));
        // The link is captured by value because the handler runs long after the constructor's item
        // reference may have ended.
        connect(m_releaseNotes, &QPushButton::clicked, this, [url = *link] {
            if (UpdateFeed::isSafeLink(url))
                QDesktopServices::openUrl(url);
        });
        buttons->addWidget(m_releaseNotes);
    }
    buttons->addStretch();
    // Once the stage is Installing there is no skip button, and skipButton() returns null.
    if (state.stage != UpdateStage::Installing) {
        m_skip = new QPushButton(tr("Skip This Version"));
        m_skip->setAutoDefault(false);
        connect(m_skip, &QPushButton::clicked, this, [this] { answer(UpdateAnswer::Skip); });
        buttons->addWidget(m_skip);
    }
    m_later = new QPushButton(tr("Remind Me Later"));
    m_later->setAutoDefault(false);
    connect(m_later, &QPushButton::clicked, this, [this] { answer(UpdateAnswer::Dismiss); });
    buttons->addWidget(m_later);
    // informationOnly is tested first, so such an item offers its download page even at the
    // Installing stage. The button answers Install under all three titles.
    const QString installTitle = item.informationOnly                    ? tr("Open Download Page")
        : state.stage == UpdateStage::Installing ? tr("Install and Relaunch")
                                                 : tr("Install Update");
    m_install = new QPushButton(installTitle);
    // With autoDefault off on every answer button, moving the focus doesn't move the default, and
    // Enter in the dialog stays with this button.
    m_install->setAutoDefault(false);
    m_install->setDefault(true);
    connect(m_install, &QPushButton::clicked, this, [this] { answer(UpdateAnswer::Install); });
    buttons->addWidget(m_install);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(detailLabel);
    layout->addWidget(m_notes, 1);
    layout->addLayout(buttons);
    resize(560, 400);
    // Escape and the close button arrive here. After a button has answered, m_reply is empty and
    // this does nothing.
    connect(this, &QDialog::rejected, this, [this] { answer(UpdateAnswer::Dismiss); });
}

void UpdateFoundWindow::setNotes(const QString& plainText)
{
    m_notes->setPlainText(plainText);
}

QString UpdateFoundWindow::heading() const { return m_heading->text(); }

QString UpdateFoundWindow::notes() const
{
    // While the box is empty the user sees the placeholder, so that is what is reported.
    return m_notes->toPlainText().isEmpty() ? m_notes->placeholderText() : m_notes->toPlainText();
}

void UpdateFoundWindow::answer(UpdateAnswer answer)
{
    // The callback is taken out of the member before it runs, so a second answer arriving during
    // the call finds nothing to call. The explicit null is needed because a moved-from
    // std::function has no specified content.
    auto reply = std::move(m_reply);
    m_reply = nullptr;
    hide();
    if (reply)
        reply(answer);
}
