/*
 * Shows the workspace screens and the sales as a list in two sections and keeps it in step with
 * the model both ways. Model changes mark the view for a refresh, and rebuild() then writes only
 * the counts and sale rows that differ from what was shown last. A row the user selects goes
 * through chosen() to the model's screen; a screen change comes back through syncSelection(), with
 * m_syncing keeping the two from answering each other. Row data travels in item roles, which the
 * delegate paints. "New Sale" is a row too, but acts as a button.
 */
#include "Quillmarsh/app/Sidebar.h"

#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/Symbols.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/documents/PDFFormat.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace {

using RowKind = Sidebar::RowKind;

RowKind kindOf(const QModelIndex& index) { return RowKind(index.data(Sidebar::KindRole).toInt()); }

constexpr int symbolSize = 16;
constexpr int sideInset = 8;   // between the view's edge and a row's highlight
constexpr int textInset = 12;  // between the highlight's edge and the row's content

// Draws the rows: section headers, labelled rows with a symbol and a count,
// sale rows with their detail line, and the "New Sale" button.
class RowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Heights follow the fonts and have to match what paint() lays out. With a body height of 17
    // and a caption height of 14, a sale row is 17 + 2 + 14 + 2 + 10 = 45 and a workspace row is
    // 17 + 12 = 29.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int body = QFontMetrics(Style::font(Style::TextStyle::body)).height();
        switch (kindOf(index)) {
        case RowKind::header:
            return {0, QFontMetrics(headerFont()).height() + 14};
        case RowKind::sale:
            // Of those 45, paint() uses 1 for the row's inset, 5 above the title, 17 for it, a gap
            // of 2 and 14 for the detail line, which leaves 6 below, the same as above.
            return {0, body + 2 + QFontMetrics(Style::font(Style::TextStyle::caption)).height() + 2 + 10};
        case RowKind::workspace:
        case RowKind::newSale:
            break;
        }
        return {0, qMax(body, symbolSize) + 12};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QPalette& palette = option.palette;
        const bool selected = option.state & QStyle::State_Selected;
        const bool active = option.state & QStyle::State_Active;
        const QRect row = option.rect.adjusted(sideInset, 1, -sideInset, -1);

        if (selected) {
            QPainterPath path;
            path.addRoundedRect(row, 6, 6);
            // In an inactive window the fill is only a faint tint, so the text keeps its normal
            // colour; it switches to HighlightedText on the accent fill alone.
            const QColor fill = active ? Palette::accent(palette) : Style::withAlpha(Style::primary(palette), 0.12);
            painter->fillPath(path, fill);
        } else if ((option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
                   && kindOf(index) != RowKind::header) {
            QPainterPath path;
            path.addRoundedRect(row, 6, 6);
            painter->fillPath(path, Style::withAlpha(Style::primary(palette), 0.05));
        }
        const QColor text = selected && active ? palette.color(QPalette::HighlightedText) : Style::primary(palette);
        const QColor secondary = selected && active ? Style::withAlpha(text, 0.8) : Style::secondary(palette);
        const QRect content = row.adjusted(textInset, 0, -textInset, 0);

        switch (kindOf(index)) {
        case RowKind::header: {
            painter->setFont(headerFont());
            painter->setPen(Style::secondary(palette));
            const QRect area = option.rect.adjusted(sideInset + 4, 0, -sideInset, -3);
            painter->drawText(area, Qt::AlignLeft | Qt::AlignBottom, index.data(Qt::DisplayRole).toString());
            break;
        }
        case RowKind::workspace:
        case RowKind::newSale: {
            const bool button = kindOf(index) == RowKind::newSale;
            // On the accent fill an accent symbol would vanish, so it takes the text colour there;
            // the button is never selected and stays in the accent colour.
            const QColor tint = button || !(selected && active) ? Palette::accent(palette) : text;
            const QPixmap symbol = Symbols::pixmap(index.data(Sidebar::SymbolRole).toString(), symbolSize, tint,
                                                   painter->device()->devicePixelRatioF());
            // center() rounds down for an even height, which the + 1 makes up for: a row from 0 to
            // 27 has its centre at 13, so the symbol covers 6 to 21 with 6 free on both sides.
            const QRect symbolRect(content.left(), content.center().y() - symbolSize / 2 + 1, symbolSize, symbolSize);
            painter->drawPixmap(symbolRect, symbol);
            QRect label = content.adjusted(symbolSize + 8, 0, 0, 0);
            const int badge = index.data(Sidebar::BadgeRole).toInt();
            // The badge is drawn first because the title is elided to the width it leaves. A count
            // of 0, or a row without one, draws no badge.
            if (badge > 0)
                label.setRight(drawBadge(painter, content, badge, selected && active, palette) - 6);
            painter->setFont(Style::font(Style::TextStyle::body));
            painter->setPen(button ? Palette::accent(palette) : text);
            const QString title = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                                    Qt::ElideRight, label.width());
            painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter, title);
            break;
        }
        case RowKind::sale: {
            const QFont body = Style::font(Style::TextStyle::body);
            const QFont caption = Style::font(Style::TextStyle::caption);
            const int top = content.top() + 5;
            const QFontMetrics bodyMetrics(body);
            painter->setFont(body);
            painter->setPen(text);
            const QRect titleRect(content.left(), top, content.width(), bodyMetrics.height());
            painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                              bodyMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                     content.width()));
            // Date, middle dot and count, 6 apart.
            painter->setFont(caption);
            painter->setPen(secondary);
            const QFontMetrics captionMetrics(caption);
            int x = content.left();
            const int y = titleRect.bottom() + 1 + 2;
            for (const QString& part : {index.data(Sidebar::DateRole).toString(), QStringLiteral("·"),
                                        index.data(Sidebar::CountRole).toString()}) {
                const int width = captionMetrics.horizontalAdvance(part);
                const QString shown = captionMetrics.elidedText(part, Qt::ElideRight, qMax(0, content.right() - x));
                painter->drawText(QRect(x, y, width, captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                                  shown);
                // x moves by the full width of the part, not the elided one. From 20, a date 60
                // wide puts the dot at 86, and a dot 3 wide puts the count at 95.
                x += width + 6;
            }
            break;
        }
        }
        painter->restore();
    }

private:
    static QFont headerFont()
    {
        return Style::font(Style::TextStyle::caption, QFont::DemiBold);
    }

    // Draws the count at the row's trailing end; returns the badge's left edge.
    static int drawBadge(QPainter* painter, const QRect& content, int count, bool onAccent, const QPalette& palette)
    {
        const QFont font = Style::font(Style::TextStyle::caption, QFont::DemiBold);
        const QFontMetrics metrics(font);
        const QString text = QLocale().toString(count);
        const int height = metrics.height() + 2;
        // At least as wide as it is high, so a short count gives a circle: with a height of 16, a
        // text 3 wide gives 16 and one 14 wide gives 26.
        const int width = qMax(height, metrics.horizontalAdvance(text) + 12);
        // A QRect's right() is left + width - 1, so the + 1 puts the badge's last pixel on
        // content.right(). With that at 200 and a width of 20 the left edge is 181, and paint()
        // ends the title at 175.
        const QRect badge(content.right() - width + 1, content.center().y() - height / 2 + 1, width, height);
        QPainterPath path;
        path.addRoundedRect(badge, height / 2.0, height / 2.0);
        const QColor ink = onAccent ? palette.color(QPalette::HighlightedText) : Style::primary(palette);
        painter->fillPath(path, Style::withAlpha(ink, onAccent ? 0.25 : 0.1));
        painter->setFont(font);
        painter->setPen(onAccent ? ink : Style::secondary(palette));
        painter->drawText(badge, Qt::AlignCenter, text);
        return badge.left();
    }
};

QStandardItem* makeRow(RowKind kind, const QString& title)
{
    auto* item = new QStandardItem(title);
    item->setData(int(kind), Sidebar::KindRole);
    item->setEditable(false);
    // Headers and "New Sale" are enabled but not selectable, so a selected row always stands for a
    // screen; being enabled, "New Sale" still takes clicks and can be the current row.
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (kind == RowKind::workspace || kind == RowKind::sale)
        flags |= Qt::ItemIsSelectable;
    item->setFlags(flags);
    return item;
}

QStandardItem* workspaceRow(const QString& title, const QString& symbol, Screen::Kind screen,
                            const QString& help = {})
{
    QStandardItem* item = makeRow(RowKind::workspace, title);
    item->setData(symbol, Sidebar::SymbolRole);
    item->setData(int(screen), Sidebar::ScreenKindRole);
    if (!help.isEmpty())
        item->setToolTip(help);
    return item;
}

std::optional<Screen> screenOf(const QModelIndex& index)
{
    switch (kindOf(index)) {
    case RowKind::workspace: return Screen{Screen::Kind(index.data(Sidebar::ScreenKindRole).toInt()), {}};
    case RowKind::sale: return Screen::sale(index.data(Sidebar::SaleIDRole).toUuid());
    case RowKind::header:
    case RowKind::newSale: break;
    }
    return std::nullopt;
}

} // namespace

Sidebar::Sidebar(ModelState& model, QWidget* parent)
    : QTreeView(parent), m_model(model)
{
    m_workspace = makeRow(RowKind::header, tr("Workspace"));
    m_workspace->appendRow(workspaceRow(tr("Overview"), QStringLiteral("square.grid.2x2"), Screen::Kind::overview));
    // The three rows with a badge are kept, so rebuild() can write their counts. The items belong
    // to m_rows once their section is appended, and the pointers here only borrow them.
    m_consignorsRow = workspaceRow(tr("Consignors"), QStringLiteral("person.2"), Screen::Kind::consignors);
    m_intakeRow = workspaceRow(tr("Intake"), QStringLiteral("tray.and.arrow.down"), Screen::Kind::intake,
                               tr("Lots received but not yet in a sale"));
    m_unsoldRow = workspaceRow(tr("Unsold Lots"), QStringLiteral("arrow.uturn.left.circle"), Screen::Kind::unsold,
                               tr("Lots that didn’t sell and need a decision"));
    m_workspace->appendRow(m_consignorsRow);
    m_workspace->appendRow(m_intakeRow);
    m_workspace->appendRow(m_unsoldRow);

    m_sales = makeRow(RowKind::header, tr("Sales"));
    m_newSaleRow = makeRow(RowKind::newSale, tr("New Sale"));
    m_newSaleRow->setData(QStringLiteral("plus"), SymbolRole);
    m_newSaleRow->setData(tr("New Sale"), Qt::AccessibleTextRole);
    m_sales->appendRow(m_newSaleRow);

    m_rows.appendRow(m_workspace);
    m_rows.appendRow(m_sales);

    // Comes before expandAll() and the selection connection below: without a model there is
    // nothing to expand, and setModel() gives the view a new selection model.
    setModel(&m_rows);
    setItemDelegate(new RowDelegate(this));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(false);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAccessibleName(tr("Sidebar"));
    expandAll();

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &Sidebar::chosen);
    // The button row can't be selected, so its click is caught here and not in chosen().
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (kindOf(index) == RowKind::newSale)
            emit newSaleRequested();
    });
    connect(this, &QWidget::customContextMenuRequested, this, &Sidebar::showContextMenu);
    // Edits come one per keystroke: the counts are drawn once per turn of the
    // event loop, and only changes to what the rows show count.
    m_refresh = new ViewRefresh(this, [this] { rebuild(); });
    // Remembers until the next rebuild() that a sale changed; a change to consignors or lots alone
    // leaves the flag as it is, which lets rebuild() take its short way.
    whenChanged(m_model, {.sales = true}, this, [this] { m_salesPending = true; });
    whenChanged(m_model, {.consignors = true, .sales = true, .lots = true}, this, [this] { m_refresh->invalidate(); });
    connect(&m_model, &ModelState::screenChanged, this, &Sidebar::syncSelection);

    refresh();
}

QModelIndex Sidebar::workspaceIndex() const { return m_workspace->index(); }
QModelIndex Sidebar::salesIndex() const { return m_sales->index(); }
QModelIndex Sidebar::newSaleIndex() const { return m_newSaleRow->index(); }

// Finds the row by the data stored in it, not by a fixed position. The last row under the sales is
// "New Sale", so the search ends before it. Gives an invalid index for a sale that has no row,
// which syncSelection() answers by clearing the selection.
QModelIndex Sidebar::indexFor(const Screen& screen) const
{
    if (!screen.isSale())
        for (int row = 0; row < m_workspace->rowCount(); ++row) {
            QStandardItem* item = m_workspace->child(row);
            if (item->data(ScreenKindRole).toInt() == int(screen.kind))
                return item->index();
        }
    else
        for (int row = 0; row + 1 < m_sales->rowCount(); ++row) {
            QStandardItem* item = m_sales->child(row);
            if (item->data(SaleIDRole).toUuid() == screen.saleID)
                return item->index();
        }
    return {};
}

SidebarContent SidebarContent::make(const Library& library, const QLocale& locale)
{
    LotCounts counts;
    counts.update(library.lots);
    return make(library, locale, counts);
}

// The counts have to be up to date with the same library, as they aren't updated here. rebuild()
// passes its running ones, which saves counting everything again.
SidebarContent SidebarContent::make(const Library& library, const QLocale& locale, const LotCounts& counts)
{
    SidebarContent content;
    content.consignors = library.consignors.size();
    content.intake = counts.intake();
    content.unsold = counts.unsold();
    const auto date = PDFFormat::standard(QStringLiteral("USD"), locale).date;
    for (const Sale& sale : library.sortedSales())
        content.sales.append({sale.id, sale.name.isEmpty() ? Sidebar::tr("Untitled sale") : sale.name, date(sale.date),
                              lotCount(counts.inSale(sale.id)), Labels::label(sale.status)});
    return content;
}

QString SidebarContent::lotCount(int count) { return Sidebar::tr("%n lots", nullptr, count); }

void Sidebar::setSaleRow(QStandardItem* item, const SaleRow& row)
{
    item->setData(row.title, Qt::DisplayRole);
    item->setData(row.id, SaleIDRole);
    item->setData(row.date, DateRole);
    item->setData(row.count, CountRole);
    // One arg() call with three values fills all markers in one pass, so a "%2" inside a sale's
    // title isn't replaced by the date. The result reads like "Spring, 3 May, 12 lots".
    item->setData(QStringLiteral("%1, %2, %3").arg(row.title, row.date, row.count), Qt::AccessibleTextRole);
    item->setData(row.status, Qt::AccessibleDescriptionRole);
}

void Sidebar::refresh() { m_refresh->flush(); }

void Sidebar::rebuild()
{
    // The lots are counted again only where the change wrote them; the sale
    // rows are made again only when a sale changed, else only the counts of
    // the sales whose lots changed are written.
    const Library& library = m_model.library();
    m_counts.update(library.lots);
    const auto setBadge = [](QStandardItem* item, qsizetype count) {
        // An unset role reads as 0, so a row with nothing to count isn't written, and an unchanged
        // count causes no redraw.
        if (item->data(BadgeRole).toLongLong() != count)
            item->setData(qlonglong(count), BadgeRole);
    };
    setBadge(m_consignorsRow, library.consignors.size());
    setBadge(m_intakeRow, m_counts.intake());
    setBadge(m_unsoldRow, m_counts.unsold());
    if (!m_salesPending) {
        m_shown.consignors = library.consignors.size();
        m_shown.intake = m_counts.intake();
        m_shown.unsold = m_counts.unsold();
        if (m_counts.salesChanged().isEmpty())
            return;
        // While no sale has changed, m_shown.sales still lines up with the rows, so position i
        // serves for both.
        for (qsizetype i = 0; i < m_shown.sales.size(); ++i) {
            SaleRow& row = m_shown.sales[i];
            if (!m_counts.salesChanged().contains(row.id))
                continue;
            const QString count = SidebarContent::lotCount(m_counts.inSale(row.id));
            if (count == row.count)
                continue;
            // Kept in m_shown too, so the next full pass compares against what the row really
            // shows.
            row.count = count;
            setSaleRow(m_sales->child(int(i)), row);
        }
        return;
    }
    m_salesPending = false;
    const SidebarContent content = SidebarContent::make(library, m_model.locale(), m_counts);

    // Only the rows that differ are written, so the others are not redrawn.
    const int existing = m_sales->rowCount() - 1; // "New Sale" stays last
    // With 5 sale rows and 3 sales this removes rows 3 and 4. The remaining rows are reused by
    // position, whatever sale they showed before.
    if (existing > content.sales.size())
        m_sales->removeRows(int(content.sales.size()), existing - int(content.sales.size()));
    for (qsizetype i = 0; i < content.sales.size(); ++i) {
        // Compared by position: a sale added at the top shifts those below it, so their rows are
        // written again as well.
        if (i < existing && i < m_shown.sales.size() && m_shown.sales[i] == content.sales[i])
            continue;
        QStandardItem* item = i < existing ? m_sales->child(int(i)) : nullptr;
        if (!item) {
            item = makeRow(RowKind::sale, {});
            m_sales->insertRow(int(i), item);
        }
        setSaleRow(item, content.sales[i]);
    }
    m_shown = content;
    // A reused row can now stand for another sale, so the selection is moved to the row of the
    // current screen.
    syncSelection();
}

void Sidebar::syncSelection()
{
    const QModelIndex target = indexFor(m_model.screen());
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (target.isValid() && selected.size() == 1 && selected.first() == target)
        return;
    // Makes chosen() ignore the selection changes below, which come from the model and not from
    // the user; otherwise it would set the screen again and empty the selected lots.
    m_syncing = true;
    if (target.isValid()) {
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        scrollTo(target);
    } else {
        selectionModel()->clearSelection();
    }
    m_syncing = false;
}

void Sidebar::chosen()
{
    if (m_syncing)
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    const std::optional<Screen> screen = selected.size() == 1 ? screenOf(selected.first()) : std::nullopt;
    if (!screen) {
        // Choosing nothing leaves the screen as it is.
        syncSelection();
        return;
    }
    m_model.setScreen(*screen);
    m_model.setSelectedLots({});
}

void Sidebar::keyPressEvent(QKeyEvent* event)
{
    const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // The row never becomes selected, so the keys that press it are handled here and not passed
    // on.
    if (press && kindOf(currentIndex()) == RowKind::newSale) {
        emit newSaleRequested();
        return;
    }
    QTreeView::keyPressEvent(event);
}

QModelIndex Sidebar::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The workspace rows, the sale rows and "New Sale" as one list: the
    // section titles are passed over, never stopped at.
    QModelIndexList rows;
    for (const QStandardItem* section : {m_workspace, m_sales})
        for (int row = 0; row < section->rowCount(); ++row)
            rows << section->child(row)->index();
    // This is -1 when there is no current row or it is a section title; up and down then start at
    // the first row.
    const qsizetype at = rows.indexOf(currentIndex());
    switch (action) {
    case MoveUp:
    // The ends hold and don't wrap. The four workspace rows are 0 to 3, so Down from 3 lands on 4,
    // the first sale, or "New Sale" when there are no sales.
    case MovePrevious: return at < 0 ? rows.first() : rows[qMax<qsizetype>(0, at - 1)];
    case MoveDown:
    case MoveNext: return at < 0 ? rows.first() : rows[qMin(rows.size() - 1, at + 1)];
    case MoveHome:
    case MovePageUp: return rows.first();
    case MoveEnd:
    case MovePageDown: return rows.last();
    case MoveLeft:
    case MoveRight: return currentIndex();
    }
    return QTreeView::moveCursor(action, modifiers);
}

// NoUpdate lets the current row move without touching the selection; a select command on a row
// that can't be selected would clear the one there is.
QItemSelectionModel::SelectionFlags Sidebar::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // "New Sale" is a button: the keys can stand on it (Return presses it)
    // while the current screen's row stays chosen.
    if (kindOf(index) == RowKind::newSale)
        return QItemSelectionModel::NoUpdate;
    return QTreeView::selectionCommand(index, event);
}

void Sidebar::showContextMenu(const QPoint& position)
{
    const QModelIndex index = indexAt(position);
    if (kindOf(index) != RowKind::sale)
        return;
    // Read before the menu opens, because exec() runs its own event loop and a refresh could
    // rewrite or remove the row meanwhile.
    const QUuid saleID = index.data(SaleIDRole).toUuid();
    QMenu menu(this);
    QAction* remove = menu.addAction(tr("Delete Sale…"));
    connect(remove, &QAction::triggered, this, [this, saleID] { emit deleteSaleRequested(saleID); });
    // The position is in viewport coordinates, the same that indexAt() takes, so the viewport does
    // the mapping.
    menu.exec(viewport()->mapToGlobal(position));
}

#include "Sidebar.moc"
