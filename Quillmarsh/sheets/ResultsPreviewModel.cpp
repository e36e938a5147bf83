/*
 * Presents an import plan as a tree of two levels, with sections at the top and their rows
 * beneath. setPlan() copies what is shown and decides which sections exist; a section's row number
 * is its position in m_sections, so an absent section leaves no gap. The internal id of an index
 * tells its level and its section: index() writes it, and parent(), rowCount() and data() read it
 * back. data() gives the delegate a kind and separate text parts, and gives other readers one
 * joined text.
 */
#include "Quillmarsh/sheets/ResultsPreviewModel.h"

#include "Quillmarsh/model/Labels.h"

#include "QuillmarshKit/ledger/Money.h"

namespace {
// A section row has no parent; a row of a section keeps its section's place plus one.
constexpr quintptr sectionRow = 0;
} // namespace

ResultsPreviewModel::ResultsPreviewModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

void ResultsPreviewModel::setPlan(const ResultsPlan& plan, const QString& currency, const QLocale& locale)
{
    // The copies and the section list change together inside the reset, because older indexes
    // carry section positions that may no longer fit.
    beginResetModel();
    m_problems = plan.problems;
    m_changes = plan.changes();
    QStringList missing;
    missing.reserve(plan.missing.size());
    // All missing lots become one string, and so one row that can wrap, instead of a row each.
    for (const Lot& lot : plan.missing)
        missing << lot.lotNumber;
    m_missing = missing.join(QStringLiteral(", "));
    m_currency = currency;
    m_locale = locale;
    m_sections.clear();
    if (!m_problems.isEmpty())
        m_sections << Section::skipped;
    // Added even when there are no changes, so the preview can say so. A plan with missing lots
    // but no problems gives changes at row 0 and missing at row 1.
    m_sections << Section::changes;
    if (!plan.missing.isEmpty())
        m_sections << Section::missing;
    endResetModel();
}

QModelIndex ResultsPreviewModel::sectionIndex(Section section) const
{
    const qsizetype at = m_sections.indexOf(section);
    return at < 0 ? QModelIndex() : createIndex(int(at), 0, sectionRow);
}

QModelIndex ResultsPreviewModel::missingIndex() const
{
    const QModelIndex section = sectionIndex(Section::missing);
    return section.isValid() ? index(0, 0, section) : QModelIndex();
}

QString ResultsPreviewModel::resultText(LotStatus status, const std::optional<Decimal>& hammer,
                                        const QString& currency, const QLocale& locale)
{
    const QString label = Labels::label(status);
    // Tests whether a price is present, not its value, so a price of zero is still shown after the
    // label.
    return hammer ? label + u' ' + Money::format(*hammer, currency, locale) : label;
}

QModelIndex ResultsPreviewModel::index(int row, int column, const QModelIndex& parent) const
{
    // rowCount() is 0 for a row inside a section, so this check also rules out a third level.
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, 0, sectionRow);
    // A row of the section at position 1 gets id 2. The plus one keeps rows of the first section,
    // with id 1, apart from the sections themselves, with id 0.
    return createIndex(row, 0, quintptr(parent.row()) + 1);
}

QModelIndex ResultsPreviewModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == sectionRow)
        return {};
    // Reverses the step in index(): id 2 leads back to the section at position 1.
    return createIndex(int(child.internalId() - 1), 0, sectionRow);
}

int ResultsPreviewModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_sections.size());
    if (parent.internalId() != sectionRow || parent.row() >= m_sections.size())
        return 0;
    switch (m_sections[parent.row()]) {
    case Section::skipped: return int(m_problems.size());
    // The minimum of 1 makes room for the "Nothing to change." row; kind() tests the same list for
    // being empty, and the two must stay in step.
    case Section::changes: return std::max(1, int(m_changes.size()));
    case Section::missing: return 1;
    }
    return 0;
}

int ResultsPreviewModel::columnCount(const QModelIndex&) const { return 1; }

Qt::ItemFlags ResultsPreviewModel::flags(const QModelIndex& index) const
{
    // Read, never chosen.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// All rows of a section share one kind, so no row number is needed.
ResultsPreviewModel::RowKind ResultsPreviewModel::kind(Section section) const
{
    switch (section) {
    case Section::skipped: return RowKind::problem;
    case Section::changes: return m_changes.isEmpty() ? RowKind::nothingToChange : RowKind::change;
    case Section::missing: return RowKind::missing;
    }
    return RowKind::section;
}

QStringList ResultsPreviewModel::parts(Section section, int row) const
{
    // The delegate reads these texts by position, so their order is part of the contract. The row
    // is not checked here; index() has already kept it within rowCount().
    switch (kind(section)) {
    case RowKind::problem: {
        const ResultProblem& problem = m_problems[row];
        return {tr("Row %1").arg(problem.row), problem.lotNumber, Labels::message(problem.reason)};
    }
    case RowKind::change: {
        const ResultMatch& change = m_changes[row];
        return {tr("Lot %1").arg(change.lotNumber),
                resultText(change.previousStatus, change.previousHammer, m_currency, m_locale),
                resultText(change.status, change.hammer, m_currency, m_locale)};
    }
    case RowKind::nothingToChange: return {tr("Nothing to change.")};
    case RowKind::missing: return {m_missing};
    case RowKind::section: break;
    }
    return {};
}

QVariant ResultsPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == sectionRow) {
        const Section section = m_sections.value(index.row());
        switch (role) {
        case kindRole: return int(RowKind::section);
        case Qt::DisplayRole:
        case partsRole: {
            QString title;
            switch (section) {
            case Section::skipped: title = tr("Skipped rows"); break;
            case Section::changes: title = tr("Changes"); break;
            case Section::missing: title = tr("Lots not in the file"); break;
            }
            // The title goes out as a list of one, so the delegate can read the first part for a
            // section as for any other kind.
            return role == partsRole ? QVariant(QStringList{title}) : QVariant(title);
        }
        default: return {};
        }
    }
    const Section section = m_sections.value(int(index.internalId() - 1));
    switch (role) {
    case kindRole: return int(kind(section));
    case partsRole: return parts(section, index.row());
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        // A skipped row reads as its parts in order, such as "Row 4, 27A" and then the reason. For
        // a change, arg() fills all three places in one pass, so a percent sign within a text
        // isn't taken for a marker.
        const QStringList texts = parts(section, index.row());
        // The arrow between the two results reads as a word.
        if (kind(section) == RowKind::change)
            return tr("%1: %2 becomes %3").arg(texts[0], texts[1], texts[2]);
        return texts.join(QStringLiteral(", "));
    }
    default: return {};
    }
}
