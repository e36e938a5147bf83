/*
 * Hands the ids to the base table, with the changed rows refreshed for show() and a callback that
 * forgets them for reset().
 */
#include "Quillmarsh/lots/LotRowsModel.h"

void LotRowsModel::show(const QList<QUuid>& ids, const QSet<QUuid>& changed)
{
    showRows(ids, refreshRows(changed), {});
}

void LotRowsModel::reset(const QList<QUuid>& ids)
{
    resetRows(ids, [this] { forgetRows(); });
}
