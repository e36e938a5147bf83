#pragma once

#include "QuillmarshKit/ledger/Library.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QUuid>

// One row of the consignor list, as shown.
struct ConsignorListRow
{
    QUuid id;
    QString title; // the display name, or "New consignor"
    QString code;
    QString badge; // the balance with its sign; empty when it is 0
    bool owesHouse = false;
    QString badgeDescription; // what a screen reader says for the badge

    friend bool operator==(const ConsignorListRow&, const ConsignorListRow&) = default;
};

// The consignor list worked out from a library and the search text: the
// consignors that match, by display name, each with its balance badge.
// Plain data, compared row by row so the list redraws only what differs.
struct ConsignorListContent
{
    // What lies over the list instead of rows.
    enum class Empty { none, noConsignors, noMatches };

    QList<ConsignorListRow> rows;
    Empty empty = Empty::none;

    // Every consignor's row before any search, by display name, with the
    // record it shows: worked out when the library changes, and filtered
    // for each search.
    struct Everyone
    {
        QList<Consignor> consignors;
        QList<ConsignorListRow> rows;
        QStringList folded; // each one's searched text, folded at the first search
    };

    // Every balance comes from one pass over the lots and payments. A
    // damaged library may repeat a consignor's id: the list, like every
    // look-up by id, shows the first record.
    static Everyone everyone(const Library& library, const QLocale& locale);
    // The rows of `everyone` that the search matches.
    static ConsignorListContent make(Everyone& everyone, const QString& search);
    static ConsignorListContent make(const Library& library, const QString& search, const QLocale& locale);

    friend bool operator==(const ConsignorListContent&, const ConsignorListContent&) = default;
};
