/*
 * Lays out a header and one line per statement, and keeps their columns aligned as the width
 * changes. `setRows` matches new contents to existing rows by consignor id and occurrence, updates
 * those, and creates or deletes the rest. `resizeEvent` picks a column set with `columnsFor`, and
 * `setColumns` hands it to the header and the rows. `m_columns` links the two paths: rows created
 * later start with the widths in force.
 */
#include "Quillmarsh/sale/StatementTable.h"

#include "Quillmarsh/shell/StyledText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

} // namespace

StatementTable::StatementTable(ModelState& model, const QUuid& saleID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_saleID(saleID)
{
    setObjectName(QStringLiteral("statements"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The table may be given less than the wide layout needs: it then
    // changes to the compact one instead of holding its width.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("header"));
    auto* cells = new QHBoxLayout(header);
    cells->setContentsMargins(0, 6, 0, 6);
    cells->setSpacing(StatementRow::cellSpacing);
    const QFont caption = Style::font(Style::TextStyle::caption, QFont::DemiBold);
    const auto cell = [&](const QString& title, Qt::Alignment alignment) {
        auto* text = new StyledText(title, caption, Tone::secondary());
        text->setMaxLines(1);
        text->setAlignment(alignment | Qt::AlignVCenter);
        m_headerCells << text;
        cells->addWidget(text, title == tr("Consignor") ? 1 : 0);
    };
    cell(tr("Consignor"), Qt::AlignLeading);
    cell(tr("Lots"), Qt::AlignTrailing);
    cell(tr("Hammer"), Qt::AlignTrailing);
    cell(tr("Charges"), Qt::AlignTrailing);
    cell(tr("Paid"), Qt::AlignTrailing);
    cell(tr("Balance"), Qt::AlignTrailing);
    auto* actions = new QWidget;
    m_headerCells << actions;
    cells->addWidget(actions);
    m_layout->addWidget(header);
    // Passes the widths already stored, so nothing counts as changed, but the header cells still
    // get their first sizes.
    setColumns(m_columns);
}

StatementColumns StatementTable::columnsFor(int width)
{
    const int spacing = StatementRow::cellSpacing;
    // The wide columns add up to 870, and six gaps of 8 bring that to 918, the least width that
    // gets them.
    if (width >= StatementColumns::wide().width(spacing))
        return StatementColumns::wide();
    StatementColumns compact = StatementColumns::compact();
    // Everything but the consignor column: 732 - 160 = 572. A width of 700 leaves the consignor
    // 128; 600 would leave 28, which is raised to 64.
    const double others = compact.width(spacing) - compact.consignor;
    compact.consignor = std::clamp(width - others, StatementColumns::leastConsignor, compact.consignor);
    return compact;
}

QSize StatementTable::minimumSizeHint() const
{
    // Reports the narrowest compact line, 64 + 572 = 636, whatever columns are in use. Were the
    // current widths reported, a table in the wide layout could not be shrunk far enough to turn
    // compact.
    StatementColumns least = StatementColumns::compact();
    least.consignor = StatementColumns::leastConsignor;
    return {least.width(StatementRow::cellSpacing), m_layout->minimumSize().height()};
}

void StatementTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setColumns(columnsFor(event->size().width()));
}

void StatementTable::setColumns(const StatementColumns& columns)
{
    // Compared before `m_columns` is overwritten, so resizing within the wide layout does not
    // touch the rows.
    const bool changed = columns != m_columns;
    m_columns = columns;
    m_headerCells[0]->setMinimumWidth(int(columns.consignor));
    m_headerCells[1]->setFixedWidth(int(columns.lots));
    for (int i = 2; i <= 4; ++i)
        m_headerCells[i]->setFixedWidth(int(columns.money));
    m_headerCells[5]->setFixedWidth(int(columns.balance));
    m_headerCells[6]->setFixedWidth(int(columns.actions));
    if (!changed)
        return;
    for (StatementRow* row : std::as_const(m_rows))
        row->setColumns(columns);
}

QList<StatementRow*> StatementTable::rows() const
{
    QList<StatementRow*> result;
    for (const Key& key : m_order)
        result << m_rows.value(key);
    return result;
}

void StatementTable::setRows(const QList<StatementRowContent>& rows)
{
    QList<Key> order;
    order.reserve(rows.size());
    QHash<QUuid, int> seen;
    // `seen` counts from 0 for each id, so two records sharing id A get the keys (A, 0) and (A,
    // 1), and `row` finds the first.
    for (const StatementRowContent& content : rows)
        order << Key{content.consignorID, seen[content.consignorID]++};
    const QSet<Key> kept(order.cbegin(), order.cend());
    for (const Key& key : std::as_const(m_order)) {
        if (kept.contains(key))
            continue;
        // Deleting a widget also takes it out of its parent's layout; `take` drops the pointer
        // from the hash so that no stale one remains.
        delete m_rows.take(key);
        delete m_dividers.take(key);
    }

    bool added = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (StatementRow* row = m_rows.value(order[i])) {
            row->setContent(rows[i]);
            continue;
        }
        m_rows.insert(order[i], new StatementRow(m_model, m_saleID, rows[i], m_columns));
        m_dividers.insert(order[i], divider());
        added = true;
    }
    if (order == m_order && !added)
        return;

    // A new order: each divider and row taken out and put back in turn.
    for (const Key& key : std::as_const(order)) {
        // Does nothing for widgets just created, which are not in the layout yet. The header is
        // never taken out, so it stays on top.
        m_layout->removeWidget(m_dividers.value(key));
        m_layout->removeWidget(m_rows.value(key));
    }
    for (const Key& key : std::as_const(order)) {
        m_layout->addWidget(m_dividers.value(key));
        m_layout->addWidget(m_rows.value(key));
    }
    m_order = order;
}
