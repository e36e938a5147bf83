#pragma once

#include "testsupport/widgets/ScreenTestSupport.h"

#include "Quillmarsh/lots/LotTable.h"
#include "Quillmarsh/lots/LotTableModel.h"
#include "Quillmarsh/sale/CatalogTab.h"
#include "Quillmarsh/sale/SaleView.h"

#include <QTableView>

#include <memory>

// A sale on show in a window of its own, over a model with an undo stack
// and without a library file unless asked for.
struct SaleScreen
{
    AppRig rig;
    AppModel& model;
    Sale sale;
    std::unique_ptr<SaleView> view;

    explicit SaleScreen(bool withFile = false)
        : model(rig.make(withFile))
    {
        rig.fixedNow = at(2026, 5, 2, 15);
        sale = rig.books().sale(QStringLiteral("Spring Estates"), at(2026, 5, 20, 14));
        rig.undo.clear();
    }

    // Builds the view (again) and lets it draw.
    SaleView& show()
    {
        view = std::make_unique<SaleView>(model, sale.id);
        view->resize(1200, 760);
        view->show();
        settle();
        return *view;
    }

    // One turn of the event loop and the work it posts.
    static void settle() { settleEvents(); }

    // Lots of the sale with these numbers and nothing else, in this order.
    QList<Lot> numberedLots(std::initializer_list<const char*> numbers)
    {
        QList<Lot> lots;
        for (const char* number : numbers)
            lots << rig.books().lot(sale.id, QString::fromUtf8(number));
        return lots;
    }

    CatalogTab* catalog() const { return qobject_cast<CatalogTab*>(view->tab()); }
    LotTable* table() const { return catalog()->table(); }

    // The lot ids the table shows, top to bottom.
    QList<QUuid> shownIDs() const { return table()->lotModel()->ids(); }
    QString cell(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }
    // The centre of a row's title cell, in the table's viewport.
    QPoint rowPoint(int row) const
    {
        return table()->visualRect(table()->model()->index(row, LotTableModel::titleColumn)).center();
    }
};
