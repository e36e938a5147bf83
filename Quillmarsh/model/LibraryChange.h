#pragma once

#include "QuillmarshKit/ledger/Library.h"

#include <QMetaObject>
#include <QMetaType>
#include <QSet>
#include <QUuid>

#include <functional>

class ModelState;
class QObject;

// What a view reads of the library, stated once where the view is built:
// whole lists, or some records of a list by id. A change concerns the view
// when it touches any of it (LibraryChange::touches); a library replaced
// whole concerns every view, one that names nothing too. Written with the
// parts in this order: {.house = true, .lots = true}.
struct LibraryReads
{
    bool house = false;       // house profile, default terms, buyer's premium or version
    bool consignors = false;  // every consignor
    bool sales = false;       // every sale
    bool lots = false;        // every lot
    bool lotsPresent = false; // which lots there are, not what they hold
    bool payments = false;
    bool templates = false;
    QSet<QUuid> consignorIDs;
    QSet<QUuid> saleIDs;
    QSet<QUuid> lotIDs;
};

// What one change of the library touched, so a view redraws only that: the
// lots, consignors, sales, payments and templates by id with whether each
// list was reordered, whether the house and defaults changed, and whether
// the library was replaced whole (loaded or restored), after which views
// start afresh.
struct LibraryChange
{
    RecordChanges consignors;
    RecordChanges sales;
    RecordChanges lots;
    RecordChanges payments;
    RecordChanges templates;
    bool houseAndDefaults = false; // house profile, default terms, buyer's premium or version
    bool replaced = false;         // loaded or restored whole; views reset rather than update

    // Empty exactly when the two libraries are equal.
    static LibraryChange between(const Library& before, const Library& after);

    // The libraries are equal.
    bool isEmpty() const;

    // The questions views ask. A replaced library touches everything. A
    // record is touched when it changed, came or went; a new order of a
    // list touches the list but none of its records.
    bool touches(const LibraryReads& reads) const;
    bool touchesHouse() const { return replaced || houseAndDefaults; }
    bool touchesConsignors() const { return replaced || !consignors.isEmpty(); }
    bool touchesConsignor(const QUuid& id) const { return replaced || holds(consignors, id); }
    bool touchesConsignors(const QSet<QUuid>& ids) const { return replaced || holdsAny(consignors, ids); }
    bool touchesSales() const { return replaced || !sales.isEmpty(); }
    bool touchesSale(const QUuid& id) const { return replaced || holds(sales, id); }
    bool touchesSales(const QSet<QUuid>& ids) const { return replaced || holdsAny(sales, ids); }
    bool touchesLots() const { return replaced || !lots.isEmpty(); }
    bool touchesLot(const QUuid& id) const { return replaced || holds(lots, id); }
    bool touchesLots(const QSet<QUuid>& ids) const { return replaced || holdsAny(lots, ids); }
    // Lots came or went.
    bool addsOrRemovesLots() const { return replaced || !lots.added.isEmpty() || !lots.removed.isEmpty(); }
    bool touchesPayments() const { return replaced || !payments.isEmpty(); }
    bool touchesTemplates() const { return replaced || !templates.isEmpty(); }

    friend bool operator==(const LibraryChange&, const LibraryChange&) = default;

private:
    static bool holds(const RecordChanges& records, const QUuid& id);
    static bool holdsAny(const RecordChanges& records, const QSet<QUuid>& ids);
};

Q_DECLARE_METATYPE(LibraryChange)

// Calls `changed` after each change of the model's library that touches
// `reads`, for as long as `context` lives.
QMetaObject::Connection whenChanged(const ModelState& model, LibraryReads reads, const QObject* context,
                                    std::function<void()> changed);
