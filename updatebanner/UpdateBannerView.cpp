/*
 * Draws the bar for the banner's current offer and turns presses on it into answers. The offer
 * stays with the banner and is read afresh whenever it is needed. sync() runs once at construction
 * and again on offerChanged, and replaces the buttons and shortcuts with ones built from that
 * offer. Skip, Later and Install, as well as Install in the notes popover, end in
 * UpdateBanner::finish(). What's New goes to openWhatsNew(), which either shows the popover or
 * opens the link, and closeNotes() takes the popover down again.
 */
#include "updatebanner/UpdateBannerView.h"

#include "selfupdate/LinkButton.h"
#include "updatebanner/BannerLocalization.h"
#include "updatebanner/UpdateBanner.h"
#include "updatebanner/UpdateBannerTitle.h"
#include "updatebanner/UpdateNotesPopover.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>

namespace {

// A circle with an arrow pointing down, in the dimmed text colour.
QPixmap downloadSymbol(const QColor& colour, qreal scale)
{
    const int size = 16;
    // The pixmap holds size times scale real pixels, and the device pixel ratio lets the painter
    // go on using 16 by 16 units. At scale 2 that is 32 by 32 pixels, with the coordinates below
    // unchanged.
    QPixmap pixmap(QSize(size, size) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // Inset by 1 so that the 1.4 wide pen, which reaches 0.7 outside the path, is not cut off at
    // the edge.
    painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    painter.drawLine(QPointF(8, 4.5), QPointF(8, 11));
    QPainterPath head;
    head.moveTo(5, 8.5);
    head.lineTo(8, 11.5);
    head.lineTo(11, 8.5);
    painter.drawPath(head);
    return pixmap;
}

Qt::Key letter(UpdateBannerAction action)
{
    switch (action) {
    case UpdateBannerAction::whatsNew: return Qt::Key_N;
    case UpdateBannerAction::skip: return Qt::Key_S;
    case UpdateBannerAction::later: return Qt::Key_L;
    case UpdateBannerAction::install: return Qt::Key_I;
    }
    // Reached only by a value outside the enumerators; a new action needs its own case above to
    // get a usable shortcut.
    return Qt::Key_unknown;
}

} // namespace

UpdateBannerView::UpdateBannerView(UpdateBanner& banner, QWidget* parent)
    : QWidget(parent)
    , m_banner(banner)
{
    setObjectName(QStringLiteral("UpdateBanner"));
    // paintEvent() fills the background itself.
    setAttribute(Qt::WA_StyledBackground, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The callout size: a little smaller than the window's text.
    QFont callout = font();
    // A 13 point window font becomes 12 points here.
    callout.setPointSizeF(callout.pointSizeF() * 12.0 / 13.0);
    setFont(callout);

    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(12, 5, 12, 5);
    m_row->setSpacing(8);
    m_icon = new QLabel;
    m_icon->setPixmap(downloadSymbol(palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
    m_icon->setAccessibleName(QString());
    m_row->addWidget(m_icon);
    m_title = new UpdateBannerTitle;
    m_row->addWidget(m_title, 1);
    // sync() appends its buttons after this spacer, which keeps them at the right end of the row.
    m_row->addSpacerItem(new QSpacerItem(6, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setMinimumHeight(30);

    connect(&m_banner, &UpdateBanner::offerChanged, this, &UpdateBannerView::sync);
    // The signal reports only later changes, so an offer the banner already holds has to be picked
    // up here.
    sync();
}

UpdateBannerView::~UpdateBannerView() = default;

// The English text is itself the key, so rewording a string in this code also changes what is
// looked up. The values go in the order of the %@ marks.
QString UpdateBannerView::text(const QString& key, const QStringList& values) const
{
    return m_banner.localization().text(key, values);
}

// Shared by the bar's button and the popover's, so both name the same step: a restart once the
// offer's stage is installing, an install before that.
QString UpdateBannerView::installTitle() const
{
    const bool installing = m_banner.offer() && m_banner.offer()->stage == UpdateBannerStage::installing;
    return installing ? text(QStringLiteral("Restart to Update")) : text(QStringLiteral("Install"));
}

QKeySequence UpdateBannerView::shortcutFor(UpdateBannerAction action)
{
    // Control-Option-Command on the other platform: Meta, Alt and Ctrl here.
    return QKeySequence(Qt::META | Qt::ALT | Qt::CTRL | letter(action));
}

// Rebuilds the bar from nothing rather than comparing old and new offers. Deleting a button also
// takes it out of the row, and clearing the containers keeps button() and shownActions() from
// handing out deleted widgets.
void UpdateBannerView::sync()
{
    for (QAbstractButton* button : std::as_const(m_buttons))
        delete button;
    m_buttons.clear();
    qDeleteAll(m_shortcuts);
    m_shortcuts.clear();

    const std::optional<UpdateBanner::Offer>& offer = m_banner.offer();
    m_icon->setVisible(offer.has_value());
    m_title->setVisible(offer.has_value());
    // Without an offer the bar keeps its place in the layout but shows nothing: no buttons are
    // made, the icon and title are hidden, and paintEvent() returns early.
    if (!offer) {
        closeNotes();
        setAccessibleName(QString());
        update();
        return;
    }
    setAccessibleName(text(QStringLiteral("Update available")));
    m_title->setTexts(text(QStringLiteral("%@ %@ is available"), {offer->appName, offer->version}),
                      text(QStringLiteral("You have version %@."), {offer->currentVersion}),
                      text(QStringLiteral("Version %@"), {offer->version}));

    // The order of actions() is the order of the buttons from left to right. m_buttons is sorted
    // by the enum's values instead, so shownActions() need not match what is seen.
    for (UpdateBannerAction action : offer->actions()) {
        QPushButton* button = action == UpdateBannerAction::whatsNew ? makeLinkButton(text(QStringLiteral("What’s New")))
                                                                     : new QPushButton;
        // In a dialog, Return would otherwise press one of these buttons; with TabFocus, a click
        // does not take the keyboard focus from the window's content.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
        switch (action) {
        case UpdateBannerAction::whatsNew: {
            button->setAccessibleDescription(text(QStringLiteral("Shows what changed in version %@."), {offer->version}));
            connect(button, &QPushButton::clicked, this, &UpdateBannerView::openWhatsNew);
            break;
        }
        case UpdateBannerAction::skip:
            button->setText(text(QStringLiteral("Skip This Version")));
            button->setAccessibleDescription(
                text(QStringLiteral("Won’t offer version %@ again. Later versions still show here."), {offer->version}));
            connect(button, &QPushButton::clicked, this, [this] { m_banner.finish(UpdateBannerChoice::skip); });
            break;
        case UpdateBannerAction::later:
            button->setText(text(QStringLiteral("Later")));
            button->setAccessibleDescription(text(QStringLiteral("Hides this until the next check.")));
            connect(button, &QPushButton::clicked, this, [this] { m_banner.finish(UpdateBannerChoice::later); });
            break;
        case UpdateBannerAction::install: {
            button->setText(installTitle());
            // Filled with the accent colour.
            const QPalette colours = palette();
            button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 0; border-radius: 4px; "
                                                 "padding: 2px 10px; } QPushButton:pressed { background: %3; }")
                                      .arg(colours.color(QPalette::Highlight).name(),
                                           colours.color(QPalette::HighlightedText).name(),
                                           colours.color(QPalette::Highlight).darker(120).name()));
            button->setAccessibleDescription(text(QStringLiteral("Downloads the update, then restarts %@."), {offer->appName}));
            connect(button, &QPushButton::clicked, this, [this] { m_banner.finish(UpdateBannerChoice::install); });
            break;
        }
        }
        const QKeySequence keys = shortcutFor(action);
        button->setToolTip(keys.toString(QKeySequence::NativeText));
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        // The shortcut clicks the button instead of calling the banner, so keyboard and mouse
        // share one handler per action.
        connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
        m_shortcuts.append(shortcut);
        m_row->addWidget(button);
        m_buttons.insert(action, button);
    }
    update();
}

void UpdateBannerView::openWhatsNew()
{
    const std::optional<UpdateBanner::Offer>& offer = m_banner.offer();
    if (!offer)
        return;
    // With no notes to show but a link to them, the link opens directly and no popover appears. If
    // both are missing, the popover still opens, with empty notes.
    if (offer->notes.isEmpty() && offer->notesURL) {
        m_showNotes = false;
        m_banner.openLink(*offer->notesURL);
        return;
    }
    // Must come before m_showNotes is set below: closing an older popover emits closed, which
    // resets the flag.
    closeNotes();
    UpdateNotesPopover::Texts texts;
    texts.heading = text(QStringLiteral("What’s New in %@ %@"), {offer->appName, offer->version});
    texts.notes = offer->notes;
    if (offer->notesURL)
        texts.openReleaseNotes = text(QStringLiteral("Open Release Notes"));
    texts.close = text(QStringLiteral("Close"));
    texts.install = installTitle();
    m_popover = new UpdateNotesPopover(texts, this);
    // The offer is looked up again at the click, because it may have changed or gone since the
    // popover was built.
    connect(m_popover, &UpdateNotesPopover::openReleaseNotesClicked, this, [this] {
        if (m_banner.offer() && m_banner.offer()->notesURL)
            m_banner.openLink(*m_banner.offer()->notesURL);
    });
    connect(m_popover, &UpdateNotesPopover::closed, this, [this] { m_showNotes = false; });
    connect(m_popover, &UpdateNotesPopover::installClicked, this, [this] {
        m_showNotes = false;
        m_banner.finish(UpdateBannerChoice::install);
    });
    m_showNotes = true;
    QWidget* anchor = m_buttons.value(UpdateBannerAction::whatsNew);
    // The anchor only gives the position. The popover's parent is the bar, so it survives when
    // sync() deletes the What's New button.
    m_popover->popUp(anchor ? anchor : this);
}

// Can run while a signal from the popover is still being handled, for instance when its Install
// leads to a changed offer and so to sync(). Hence deleteLater() rather than delete. Calling it
// with no popover does no harm.
void UpdateBannerView::closeNotes()
{
    if (m_popover) {
        m_popover->close();
        m_popover->deleteLater();
    }
    m_popover = nullptr;
    m_showNotes = false;
}

void UpdateBannerView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The popover is a window of its own, which Qt does not hide along with its parent.
    closeNotes();
}

void UpdateBannerView::paintEvent(QPaintEvent*)
{
    if (!m_banner.offer())
        return;
    QPainter painter(this);
    // The bar's own material: the window colour a shade off, with a divider below.
    const QColor window = palette().color(QPalette::Window);
    // A light window colour is darkened and a dark one lightened, so the bar stands out in both: a
    // grey of 240 becomes about 231, a grey of 40 becomes 46.
    painter.fillRect(rect(), window.lightness() > 128 ? window.darker(104) : window.lighter(115));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
