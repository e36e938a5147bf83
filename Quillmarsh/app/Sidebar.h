#pragma once

#include "QuillmarshKit/ledger/LotCounts.h"

#include <QList>
#include <QLocale>
#include <QStandardItemModel>
#include <QString>
#include <QTreeView>
#include <QUuid>

#include <optional>

struct Library;
struct Screen;
class ModelState;
class QStandardItem;
class ViewRefresh;

// One sale's row in the sidebar, as shown.
struct SaleRow
{
    QUuid id;
    QString title;  // the name as stored, or "Untitled sale"
    QString date;
    QString count;  // "%n lots"
    QString status; // spoken after the row's texts

    friend bool operator==(const SaleRow&, const SaleRow&) = default;
};

// What the sidebar shows of a library: the workspace counts and the sales,
// newest first.
struct SidebarContent
{
    qsizetype consignors = 0;
    qsizetype intake = 0;
    qsizetype unsold = 0;
    QList<SaleRow> sales;

    static SidebarContent make(const Library& library, const QLocale& locale);
    // With the lots counted already.
    static SidebarContent make(const Library& library, const QLocale& locale, const LotCounts& counts);
    // A sale row's count text.
    static QString lotCount(int count);

    friend bool operator==(const SidebarContent&, const SidebarContent&) = default;
};

// The main window's left column: "Workspace" with the four fixed screens and
// their counts, then "Sales" with one row per sale and "New Sale".
// The highlighted row follows the model's screen; choosing a row sets the
// screen and empties the lot selection.
class Sidebar : public QTreeView
{
    Q_OBJECT

public:
    enum class RowKind { header, workspace, sale, newSale };
    enum Role {
        KindRole = Qt::UserRole + 1,
        ScreenKindRole,
        SaleIDRole,
        SymbolRole,
        BadgeRole,  // int; 0 shows no badge
        DateRole,   // sale rows: the sale's date
        CountRole,  // sale rows: "%n lots"
    };

    explicit Sidebar(ModelState& model, QWidget* parent = nullptr);

    // The row that selects `screen`; invalid when there is none.
    QModelIndex indexFor(const Screen& screen) const;
    QModelIndex newSaleIndex() const;
    QModelIndex workspaceIndex() const;
    QModelIndex salesIndex() const;

    // Brings the rows up to date with the library now, if it changed.
    void refresh();

signals:
    void newSaleRequested();
    void deleteSaleRequested(const QUuid& saleID);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void rebuild();
    void syncSelection();
    void chosen();
    void showContextMenu(const QPoint& position);
    static void setSaleRow(QStandardItem* item, const SaleRow& row);

    ModelState& m_model;
    QStandardItemModel m_rows;
    QStandardItem* m_workspace = nullptr;
    QStandardItem* m_sales = nullptr;
    QStandardItem* m_consignorsRow = nullptr;
    QStandardItem* m_intakeRow = nullptr;
    QStandardItem* m_unsoldRow = nullptr;
    QStandardItem* m_newSaleRow = nullptr;
    SidebarContent m_shown;
    LotCounts m_counts;
    bool m_salesPending = true; // the sale rows need making again, not only their counts
    ViewRefresh* m_refresh = nullptr;
    bool m_syncing = false;
};
