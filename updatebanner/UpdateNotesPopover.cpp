/*
 * Builds the popup that shows an offer's notes and reports what the user does with it through
 * signals. It decides nothing itself: the caller supplies the finished texts and connects the
 * signals. Mouse and keyboard meet in the buttons' click handlers, and hiding the popup by
 * whatever route emits closed.
 */
#include "updatebanner/UpdateNotesPopover.h"

#include "selfupdate/LinkButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

UpdateNotesPopover::UpdateNotesPopover(const Texts& texts, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    // Closing only hides the popup; its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedWidth(380);

    auto* heading = new QLabel(texts.heading);
    // Plain text keeps Qt from reading markup in the texts it is given.
    heading->setTextFormat(Qt::PlainText);
    QFont headline = heading->font();
    headline.setBold(true);
    heading->setFont(headline);

    m_notes = new QLabel(texts.notes);
    m_notes->setTextFormat(Qt::PlainText);
    m_notes->setWordWrap(true);
    m_notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont callout = m_notes->font();
    callout.setPointSizeF(callout.pointSizeF() * 12.0 / 13.0);
    m_notes->setFont(callout);
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_notes);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // As tall as the notes need, at most 320.
    const int inner = 380 - 2 * 14 - scroll->verticalScrollBar()->sizeHint().width();
    scroll->setFixedHeight(std::min(320, m_notes->heightForWidth(inner) + 2));

    auto* row = new QHBoxLayout;
    // Without a link text m_open stays null, and so does openReleaseNotesButton().
    if (!texts.openReleaseNotes.isEmpty()) {
        m_open = makeLinkButton(texts.openReleaseNotes);
        connect(m_open, &QPushButton::clicked, this, &UpdateNotesPopover::openReleaseNotesClicked);
        row->addWidget(m_open);
    }
    row->addStretch();
    m_close = new QPushButton(texts.close);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(m_close);
    m_install = new QPushButton(texts.install);
    m_install->setAutoDefault(false);
    // Marks the button as the default in its look; outside a QDialog, Return reaches it through
    // keyPressEvent().
    m_install->setDefault(true);
    connect(m_install, &QPushButton::clicked, this, [this] {
        // Closing first means closed is emitted before installClicked, and the popup is off the
        // screen when the installation starts.
        close();
        emit installClicked();
    });
    row->addWidget(m_install);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addWidget(scroll);
    layout->addLayout(row);
}

void UpdateNotesPopover::popUp(QWidget* anchor)
{
    adjustSize();
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // On a screen from 0 to 1919, an anchor at 1700 is moved to 1539, which is 1919 less 380.
        // The inner max covers a screen narrower than the popup, where std::clamp would otherwise
        // get an upper bound below its lower one.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
    }
    move(at);
    show();
}

void UpdateNotesPopover::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        return m_close->click();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return m_install->click();
    default:
        QFrame::keyPressEvent(event);
    }
}

void UpdateNotesPopover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    emit closed();
}
