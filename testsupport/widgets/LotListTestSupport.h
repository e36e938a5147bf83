/*
 * Puts a lot list view over a fresh rig's model and reads back what its table shows. Tests fill
 * the model first, through showOn or the rig, then call show; the reading methods go through view,
 * which is null until then.
 */
#pragma once

#include "testsupport/widgets/ConsignorTestSupport.h"
#include "testsupport/widgets/Items.h"

#include "Quillmarsh/consignors/LotListFooter.h"
#include "Quillmarsh/lots/LotTable.h"
#include "Quillmarsh/lots/LotTableModel.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QMenu>

// One lot list (the intake or unsold screen, a consignor's Lots tab) on
// show over a rig's model.
template <typename View>
struct LotListScreen
{
    // Declared first, so destroyed last: the view goes while the model it was built on still
    // stands.
    AppRig rig;
    AppModel& model;
    std::unique_ptr<View> view;

    LotListScreen()
        : model(rig.make(false))
    {
        rig.fixedNow = at(2026, 5, 2, 15);
    }

    // `library` in the model, without an undo step.
    View& showOn(const Library& library)
    {
        rig.setLibrary(library);
        return show();
    }

    template <typename... Arguments>
    View& show(Arguments&&... arguments)
    {
        // On a second call the new view is built before the old one is destroyed, so both are on
        // the model for a moment.
        view = std::make_unique<View>(model, std::forward<Arguments>(arguments)...);
        view->resize(1100, 700);
        view->show();
        settle();
        return *view;
    }

    static void settle() { ConsignorsScreen::settle(); }

    LotTable* table() const { return view->table(); }
    QList<QUuid> shownIDs() const { return table()->lotModel()->ids(); }
    // The cell of `kind` in `row`, as shown.
    QString cell(int row, LotTableModel::Column kind) const
    {
        return table()->model()->index(row, table()->lotModel()->columnOf(kind)).data().toString();
    }
    QStringList column(LotTableModel::Column kind) const
    {
        QStringList cells;
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            cells << cell(row, kind);
        return cells;
    }
    QStringList headers() const
    {
        QStringList titles;
        for (int column = 0; column < table()->model()->columnCount(); ++column)
            titles << table()->model()->headerData(column, Qt::Horizontal).toString();
        return titles;
    }
    QPoint rowPoint(int row) const
    {
        // In the viewport's coordinates, as visualRect gives them. The last column's cell stands
        // for the row.
        return table()->visualRect(table()->model()->index(row, table()->model()->columnCount() - 1)).center();
    }
};

