#pragma once

#include "QuillmarshKit/ledger/Library.h"

#include <QList>
#include <QSet>
#include <QUuid>

#include <algorithm>

// The part of the shared lot selection that one list's actions take.
namespace SelectedLots {

// The lots of `lots` that `selected` holds, in the order of `lots`, each
// once (a damaged library may repeat an id).
inline QList<QUuid> among(const QList<Lot>& lots, QSet<QUuid> selected)
{
    QList<QUuid> ids;
    for (const Lot& lot : lots) {
        if (selected.isEmpty())
            break;
        if (selected.remove(lot.id))
            ids.append(lot.id);
    }
    return ids;
}

// Whether a lot of the library that `selected` holds passes `test`: one
// scan and no sort, as this runs on every click.
template <typename Test>
bool any(const Library& library, const QSet<QUuid>& selected, Test test)
{
    return !selected.isEmpty() && std::any_of(library.lots.begin(), library.lots.end(), [&](const Lot& lot) {
        return selected.contains(lot.id) && test(lot);
    });
}

} // namespace SelectedLots
