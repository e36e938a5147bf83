#include "Quillmarsh/consignors/ConsignorListContent.h"

#include "Quillmarsh/consignors/ConsignorBalance.h"
#include "Quillmarsh/model/AppModel.h"

#include "QuillmarshKit/ledger/Statements.h"
#include "QuillmarshKit/ledger/WordSearch.h"

#include <QCoreApplication>
#include <QSet>

ConsignorListContent ConsignorListContent::make(const Library& library, const QString& search, const QLocale& locale)
{
    ConsignorListContent content;
    if (library.consignors.isEmpty()) {
        content.empty = Empty::noConsignors;
        return content;
    }

    const QHash<QUuid, Decimal> balances = library.accountBalances();
    const QString currency = AppModel::currency(library);
    QSet<QUuid> seen;
    QSet<const Consignor*> firsts;
    for (const Consignor& c : library.consignors)
        if (!seen.contains(c.id)) {
            seen.insert(c.id);
            firsts.insert(&c);
        }
    const bool everyone = WordSearch::words(search).isEmpty();
    const QList<Consignor> listed = library.sortedConsignorsWhere(
        [&](const Consignor& c) { return firsts.contains(&c) && (everyone || c.matches(search)); }, locale);

    content.rows.reserve(listed.size());
    for (const Consignor& consignor : listed) {
        ConsignorListRow row;
        row.id = consignor.id;
        row.title = consignor.displayName();
        if (row.title.isEmpty())
            row.title = QCoreApplication::translate("ConsignorsView", "New consignor");
        row.code = consignor.code;
        const Decimal balance = balances.value(consignor.id);
        if (!balance.isZero()) {
            row.badge = ConsignorBalance::badgeText(balance, currency, locale);
            row.owesHouse = ConsignorBalance::owesHouse(balance);
            // Above 0 the badge is already the magnitude.
            row.badgeDescription = ConsignorBalance::badgeDescription(
                balance, row.owesHouse ? ConsignorBalance::amountText(balance, currency, locale) : row.badge);
        }
        content.rows.append(row);
    }
    if (content.rows.isEmpty())
        content.empty = Empty::noMatches;
    return content;
}
