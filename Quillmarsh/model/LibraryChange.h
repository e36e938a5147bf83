#pragma once

#include "QuillmarshKit/ledger/Library.h"

#include <QMetaType>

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

    friend bool operator==(const LibraryChange&, const LibraryChange&) = default;
};

Q_DECLARE_METATYPE(LibraryChange)
