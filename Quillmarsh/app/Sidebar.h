#pragma once

struct Instant;
struct Sale;
struct Screen;

#include <QStandardItemModel>
#include <QTreeView>
#include <QUuid>
#include <QString>

#include <functional>

class AppModel;
class QStandardItem;
class ViewRefresh;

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

    explicit Sidebar(AppModel& model, QWidget* parent = nullptr);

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

private:
    void rebuild();
    void syncSelection();
    void chosen();
    void showContextMenu(const QPoint& position);
    void setSaleRow(QStandardItem* item, const Sale& sale, int lotCount);

    AppModel& m_model;
    QStandardItemModel m_rows;
    QStandardItem* m_workspace = nullptr;
    QStandardItem* m_sales = nullptr;
    QStandardItem* m_consignorsRow = nullptr;
    QStandardItem* m_intakeRow = nullptr;
    QStandardItem* m_unsoldRow = nullptr;
    QStandardItem* m_newSaleRow = nullptr;
    std::function<QString(Instant)> m_dateText;
    ViewRefresh* m_refresh = nullptr;
    bool m_syncing = false;
};
