/*
 * Checks that a table model given a whole new list of rows tells its views only what differs.
 * NamesTable keeps the texts by id and works out which known rows changed; RowTableModel keeps the
 * order and sends the notices. The test runs against a real view with a selection and an open
 * editor, because those are what a reset or a wrongly mapped index would destroy.
 */
#include "Quillmarsh/shell/RowTableModel.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

namespace {

// Two columns of text per record.
class NamesTable final : public RowTableModel
{
    Q_OBJECT

public:
    using Row = QStringList;

    NamesTable() : RowTableModel(2) {}

    // As a view does on a change notice: the new rows, and which differ.
    void show(const QList<std::pair<QUuid, Row>>& rows)
    {
        // Three things are gathered in one pass: the new order, the new texts, and the ids whose
        // text differs.
        QList<QUuid> order;
        QHash<QUuid, Row> next;
        QSet<QUuid> changed;
        for (const auto& [id, row] : rows) {
            order << id;
            next.insert(id, row);
            // An id not seen before is new rather than changed, so it is left out here.
            if (m_rows.contains(id) && m_rows.value(id) != row)
                changed.insert(id);
        }
        // showRows decides when the texts are swapped. Swapped earlier, data() would look up the
        // old order in the new texts. The callback refers to locals and so must run before this
        // returns.
        showRows(order, changed, [&] { m_rows = next; });
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The edit role gives the same text, so an editor opens with what the cell shows.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // An unknown id or column ends in an empty text, since both value() calls fall back to a
        // default.
        return m_rows.value(idAt(index.row())).value(index.column());
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return RowTableModel::flags(index) | Qt::ItemIsEditable;
    }

private:
    QHash<QUuid, Row> m_rows;
};

} // namespace

class RowTableModelTest : public QObject
{
    Q_OBJECT

private slots:
    void changesReachOnlyTheirRows()
    {
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid(), d = QUuid::createUuid();
        NamesTable table;
        table.show({{a, {"1", "Chair"}}, {b, {"2", "Clock"}}, {c, {"3", "Vase"}}});
        QTableView view;
        view.setModel(&table);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.selectRow(2);
        view.setCurrentIndex(table.index(2, 1));
        view.edit(table.index(2, 1));
        // Becomes null if the view deletes the editor, so the later checks fail cleanly instead of
        // reading a dead widget.
        QPointer<QLineEdit> editor = view.findChild<QLineEdit*>();
        QVERIFY(editor && editor->isVisible());
        // Typed but not committed, so it exists only in the editor and would be lost with it.
        editor->setText("Vase, blue");

        // The spies start after the first fill, whose notices are not counted.
        QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
        QSignalSpy layout(&table, &QAbstractItemModel::layoutChanged);

        // Another record typed into: its row only.
        table.show({{a, {"1", "Chair"}}, {b, {"2", "Clock, brass"}}, {c, {"3", "Vase"}}});
        QCOMPARE(changed.count(), 1);
        // The arguments are the first and last changed cell: the notice covers both columns of row
        // 1, although just the second differs.
        QCOMPARE(changed.first().at(0).toModelIndex(), table.index(1, 0));
        QCOMPARE(changed.first().at(1).toModelIndex(), table.index(1, 1));
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->text(), QString("Vase, blue"));

        // A new record before the selected one, one gone, and a new order:
        // the selection, the current row and the editor stay with their record.
        table.show({{d, {"0", "Lamp"}}, {c, {"3", "Vase"}}, {a, {"1", "Chair"}}});
        QCOMPARE(table.ids(), QList<QUuid>({d, c, a}));
        QCOMPARE(table.rowOf(b), -1);
        // Vase has moved from row 2 to row 1, and the current cell keeps its column.
        QCOMPARE(view.currentIndex(), table.index(1, 1));
        QCOMPARE(view.selectionModel()->selectedRows(), QModelIndexList{table.index(1, 0)});
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->text(), QString("Vase, blue"));
        QCOMPARE(layout.count(), 1);
        // A reset would have the same rows in the end but drop selection and editor.
        QCOMPARE(reset.count(), 0);
        QCOMPARE(table.data(table.index(0, 1), Qt::DisplayRole).toString(), QString("Lamp"));

        // The same rows again: nothing at all.
        changed.clear();
        layout.clear();
        table.show({{d, {"0", "Lamp"}}, {c, {"3", "Vase"}}, {a, {"1", "Chair"}}});
        QCOMPARE(changed.count() + layout.count(), 0);
    }
};

QTEST_MAIN(RowTableModelTest)
#include "tst_rowtablemodel.moc"
