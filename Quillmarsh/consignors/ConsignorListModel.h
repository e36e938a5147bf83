#pragma once

#include "Quillmarsh/consignors/ConsignorListContent.h"
#include "Quillmarsh/shell/RowTableModel.h"

#include <QHash>

// The consignor list's rows for a list view, one column. A new content
// becomes single-row updates: a row whose text or badge changed, a row that
// moved with its new name, rows that came or went; never a reset but for a
// library replaced whole.
class ConsignorListModel : public RowTableModel
{
    Q_OBJECT

public:
    enum Role { CodeRole = Qt::UserRole + 1, BadgeRole, OwesHouseRole };

    explicit ConsignorListModel(QObject* parent = nullptr);

    void show(const ConsignorListContent& content, bool replaced);
    const ConsignorListRow* row(const QUuid& id) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QHash<QUuid, ConsignorListRow> m_rows;
};
