/*
 * Works the list out in two stages so that a new search need not repeat the costly one. The first
 * takes the library and yields sorted records with finished rows; the second picks the rows whose
 * text matches the search. Records, rows and folded texts are parallel lists joined by index, so
 * their order and length must stay the same.
 */
#include "Quillmarsh/consignors/ConsignorListContent.h"

#include "Quillmarsh/consignors/ConsignorBalance.h"
#include "Quillmarsh/model/ModelState.h"

#include "QuillmarshKit/ledger/Statements.h"
#include "QuillmarshKit/ledger/WordSearch.h"

#include <QCoreApplication>
#include <QSet>

ConsignorListContent::Everyone ConsignorListContent::everyone(const Library& library, const QLocale& locale)
{
    Everyone result;
    if (library.consignors.isEmpty())
        return result;
    const QHash<QUuid, Decimal> balances = library.accountBalances();
    const QString currency = ModelState::currency(library);
    QSet<QUuid> seen;
    // Records sharing an id can be told apart only by address. This relies on the filter below
    // being handed the library's own records, not copies.
    QSet<const Consignor*> firsts;
    for (const Consignor& c : library.consignors)
        if (!seen.contains(c.id)) {
            seen.insert(c.id);
            firsts.insert(&c);
        }
    result.consignors = library.sortedConsignorsWhere([&](const Consignor& c) { return firsts.contains(&c); }, locale);

    result.rows.reserve(result.consignors.size());
    for (const Consignor& consignor : std::as_const(result.consignors)) {
        ConsignorListRow row;
        row.id = consignor.id;
        row.title = consignor.displayName();
        if (row.title.isEmpty())
            row.title = QCoreApplication::translate("ConsignorsView", "New consignor");
        row.code = consignor.code;
        // A consignor missing from the hash gets a default Decimal, which is zero, and so no
        // badge.
        const Decimal balance = balances.value(consignor.id);
        if (!balance.isZero()) {
            row.badge = ConsignorBalance::badgeText(balance, currency, locale);
            row.owesHouse = ConsignorBalance::owesHouse(balance);
            // Above 0 the badge is already the magnitude.
            row.badgeDescription = ConsignorBalance::badgeDescription(
                balance, row.owesHouse ? ConsignorBalance::amountText(balance, currency, locale) : row.badge);
        }
        result.rows.append(row);
    }
    return result;
}

ConsignorListContent ConsignorListContent::make(Everyone& everyone, const QString& search)
{
    ConsignorListContent content;
    if (everyone.consignors.isEmpty()) {
        content.empty = Empty::noConsignors;
        return content;
    }
    // Filtering the sorted list gives the order of sorting the filtered one.
    const QStringList words = WordSearch::foldedWords(search);
    // A search without words returns every row and leaves the folding undone.
    if (words.isEmpty()) {
        content.rows = everyone.rows;
        return content;
    }
    // Kept in the caller's `everyone`, which is why it is not const; later searches reuse it.
    if (everyone.folded.isEmpty()) {
        everyone.folded.reserve(everyone.consignors.size());
        for (const Consignor& consignor : std::as_const(everyone.consignors))
            everyone.folded.append(WordSearch::fold(consignor.searchText()));
    }
    for (qsizetype i = 0; i < everyone.consignors.size(); ++i)
        if (WordSearch::containsAll(words, everyone.folded[i]))
            content.rows.append(everyone.rows[i]);
    if (content.rows.isEmpty())
        content.empty = Empty::noMatches;
    return content;
}

ConsignorListContent ConsignorListContent::make(const Library& library, const QString& search, const QLocale& locale)
{
    // Needs a named variable, as the other overload takes a non-const reference.
    Everyone all = everyone(library, locale);
    return make(all, search);
}
