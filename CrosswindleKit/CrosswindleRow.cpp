/*
 * Builds a clickable row from child widgets and paints only the shading behind them. Both
 * constructors reduce their input to one content structure and hand it to the same layout routine,
 * so texts, colours and pixmaps are settled at construction. Afterwards only the hover flag, the
 * pressed state and the focus change how the row looks.
 */
#include "CrosswindleKit/CrosswindleRow.h"

#include "CrosswindleKit/CrosswindleIconTile.h"
#include "CrosswindleKit/CrosswindleLanguage.h"
#include "CrosswindleKit/CrosswindleSymbols.h"
#include "CrosswindleKit/CrosswindleValidator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Feed texts are never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Mouse events go to the button underneath, so the text is part of the clickable area.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QFont scaled(const QFont& base, qreal factor, QFont::Weight weight)
{
    QFont font = base;
    // The point size is -1 for a font sized in pixels, which then keeps its size. Otherwise 10
    // points at 0.92 become 9.2.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

} // namespace

QString CrosswindleRow::accessibilityLabel(const CrosswindleEntry& app, const QString& language)
{
    const QString name = app.localizedName(language);
    if (app.isAppStoreLink())
        return CrosswindleLanguage::text(QT_TRANSLATE_NOOP("CrosswindleKit", "Opens %1 in the App Store"), language)
            .arg(name);
    if (app.isMakerSiteLink())
        return CrosswindleLanguage::text(QT_TRANSLATE_NOOP("CrosswindleKit", "Opens %1 on %2"), language)
            .arg(name, CrosswindleValidator::makerSiteHost);
    return CrosswindleLanguage::text(QT_TRANSLATE_NOOP("CrosswindleKit", "Opens %1 in your browser"), language).arg(name);
}

CrosswindleRow::CrosswindleRow(const CrosswindleEntry& app, const QString& language, QWidget* parent)
    : QAbstractButton(parent)
    , m_app(app)
{
    layOut({.symbol = app.symbol,
            .tint = CrosswindleSymbols::tint(app.tint),
            .title = app.localizedName(language),
            .detail = app.localizedDetail(language)});
    setAccessibleName(accessibilityLabel(app, language));
    setAccessibleDescription(app.localizedDetail(language));
}

// The entry stays empty here, and the title alone serves as the accessible name.
CrosswindleRow::CrosswindleRow(const Content& content, QWidget* parent)
    : QAbstractButton(parent)
{
    layOut(content);
    setAccessibleName(content.title);
}

// Called once per row, from its constructor, because a widget can have only one top-level layout.
void CrosswindleRow::layOut(const Content& content)
{
    setCursor(Qt::PointingHandCursor);
    // Clicking does not take the focus, so no focus shade stays behind after a click.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    row->addWidget(new CrosswindleIconTile(content.symbol, content.tint, this), 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* title = plainLabel(content.title, scaled(font(), 1.0, QFont::DemiBold), this);
    title->setObjectName(QStringLiteral("title"));
    texts->addWidget(title);
    if (content.detail) {
        QLabel* detail = plainLabel(*content.detail, scaled(font(), 0.92, QFont::Normal), this);
        detail->setObjectName(QStringLiteral("detail"));
        QPalette secondary = detail->palette();
        QColor colour = secondary.color(QPalette::WindowText);
        colour.setAlphaF(0.6f);
        secondary.setColor(QPalette::WindowText, colour);
        detail->setPalette(secondary);
        texts->addWidget(detail);
    }
    // The stretch gives the texts the spare width and keeps the arrow at the far edge.
    row->addLayout(texts, 1);

    auto* arrow = new QLabel(this);
    arrow->setPixmap(CrosswindleSymbols::pixmap(QStringLiteral("arrow.up.forward.app"), 16,
                                                palette().color(QPalette::Highlight), devicePixelRatioF()));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow, 0, Qt::AlignVCenter);
}

void CrosswindleRow::paintEvent(QPaintEvent*)
{
    // An idle row paints nothing, so the background behind it shows through.
    if (!m_hovered && !isDown() && !hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor shade = palette().color(QPalette::Highlight);
    shade.setAlphaF(isDown() ? 0.18f : 0.09f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    // Inset to leave a gap between neighbours: a 300 by 50 row gets a 296 by 48 shade.
    painter.drawRoundedRect(QRectF(rect()).adjusted(2, 1, -2, -1), 6, 6);
}

void CrosswindleRow::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    // Changing the flag alone repaints nothing; this schedules the paint that reads it.
    update();
    QAbstractButton::enterEvent(event);
}

void CrosswindleRow::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
