/*
 * Measures and draws the rows of the results preview. Both sizeHint() and paint() ask the model
 * for a row's kind and its text parts, and the kind decides the height, frames, fonts and colours.
 * The two must agree on font and margins, or wrapped text would be cut off or leave a gap. One
 * kind has a height that depends on the view's width, so viewWidthChanged() has to be called on a
 * resize for the view to measure that row again.
 */
#include "Quillmarsh/sheets/ResultsPreviewDelegate.h"

#include "Quillmarsh/sheets/ResultsPreviewModel.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/Symbols.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {

constexpr int padding = 8;
constexpr int gap = 6;
// The frames of a row's first texts.
constexpr int rowFrame = 70;
constexpr int lotFrame = 60;
constexpr int changeLotFrame = 90;

using Kind = ResultsPreviewModel::RowKind;

QFont bodyFont() { return Style::font(Style::TextStyle::body); }
QFont boldFont() { return Style::font(Style::TextStyle::body, QFont::DemiBold); }

// Draws `text` from `x` in at most `width`, cut with an ellipsis; returns where it ends.
int drawText(QPainter* painter, const QString& text, int x, int width, const QRect& row, const QFont& font,
             const QColor& colour)
{
    // In a narrow view the space left after the fixed frames can be zero or negative; nothing is
    // drawn then and the position stays where it was.
    if (width <= 0)
        return x;
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
    painter->setFont(font);
    painter->setPen(colour);
    const QRect frame(x, row.top(), width, row.height());
    painter->drawText(frame, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    // Measures the shortened text, so the result is where the drawn text ends and not the end of
    // its frame.
    return x + metrics.horizontalAdvance(shown);
}

} // namespace

ResultsPreviewDelegate::ResultsPreviewDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

int ResultsPreviewDelegate::lineHeight() const { return QFontMetrics(bodyFont()).height() + 8; }

// A viewport 400 wide gives 384. The floor of 40 keeps a very narrow view from wrapping text to a
// zero or negative width.
int ResultsPreviewDelegate::wrapWidth() const { return std::max(40, m_view->viewport()->width() - 2 * padding); }

void ResultsPreviewDelegate::viewWidthChanged(const QModelIndex& wrapped)
{
    // The index is invalid when the plan has no missing lots, and then no height needs to change.
    if (wrapped.isValid())
        emit sizeHintChanged(wrapped);
}

QSize ResultsPreviewDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const auto kind = Kind(index.data(ResultsPreviewModel::kindRole).toInt());
    // The 6 extra pixels of a section are the ones paint() takes off the top of its header.
    if (kind != Kind::missing)
        return {wrapWidth(), kind == Kind::section ? lineHeight() + 6 : lineHeight()};
    const QString text = index.data(ResultsPreviewModel::partsRole).toStringList().value(0);
    // The height of 1 << 20 is only a bound large enough not to limit the text; the width does the
    // wrapping.
    const QRect bounds = QFontMetrics(bodyFont()).boundingRect(QRect(0, 0, wrapWidth(), 1 << 20),
                                                               Qt::TextWordWrap | Qt::AlignLeading, text);
    // The 8 is the 4 above and 4 below by which paint() insets this text, so change them together.
    return {wrapWidth(), std::max(lineHeight(), bounds.height() + 8)};
}

void ResultsPreviewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const auto kind = Kind(index.data(ResultsPreviewModel::kindRole).toInt());
    const QStringList parts = index.data(ResultsPreviewModel::partsRole).toStringList();
    const QPalette& palette = option.palette;
    const QColor primary = Style::primary(palette);
    const QColor secondary = Style::secondary(palette);
    const QRect row = option.rect.adjusted(padding, 0, -padding, 0);
    const int right = row.right();

    // The painter is shared with the view's other rows, so the font and pen set below must not
    // outlast this call.
    painter->save();
    switch (kind) {
    case Kind::section: {
        // Room above a header parts it from the section before.
        const QRect lower = row.adjusted(0, 6, 0, 0);
        drawText(painter, parts.value(0), row.left(), row.width(), lower,
                 Style::font(Style::TextStyle::caption, QFont::DemiBold), secondary);
        break;
    }
    case Kind::problem: {
        // The lot starts 70 pixels in and the reason 130. The first two texts get 64 and 54
        // pixels, a gap less than their frames, so neighbours don't touch.
        int x = row.left();
        drawText(painter, parts.value(0), x, rowFrame - gap, row, bodyFont(), primary);
        x += rowFrame;
        drawText(painter, parts.value(1), x, lotFrame - gap, row, boldFont(), primary);
        x += lotFrame;
        drawText(painter, parts.value(2), x, right - x, row, bodyFont(), secondary);
        break;
    }
    case Kind::change: {
        int x = row.left();
        drawText(painter, parts.value(0), x, changeLotFrame - gap, row, boldFont(), primary);
        x += changeLotFrame;
        // The old result gets at most half of what is left, which keeps a long one from pushing
        // out the new result. With x at 98 and right at 407 that is 154 pixels. A shorter text
        // ends sooner, and the arrow follows it directly.
        x = drawText(painter, parts.value(1), x, (right - x) / 2, row, bodyFont(), secondary) + gap;
        // The arrow is a square as high as the body font's pixel size, centred in the row and
        // requested at the device's pixel ratio to stay sharp on dense screens.
        const int arrow = Style::pixelSize(bodyFont());
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        painter->drawPixmap(x, row.top() + (row.height() - arrow) / 2,
                            Symbols::pixmap(QStringLiteral("arrow.right"), arrow, secondary, ratio));
        x += arrow + gap;
        drawText(painter, parts.value(2), x, right - x, row, bodyFont(), primary);
        break;
    }
    case Kind::nothingToChange:
        drawText(painter, parts.value(0), row.left(), row.width(), row, bodyFont(), secondary);
        break;
    case Kind::missing:
        painter->setFont(bodyFont());
        painter->setPen(secondary);
        painter->drawText(row.adjusted(0, 4, 0, -4), Qt::TextWordWrap | Qt::AlignLeading | Qt::AlignTop,
                          parts.value(0));
        break;
    }
    painter->restore();
}
