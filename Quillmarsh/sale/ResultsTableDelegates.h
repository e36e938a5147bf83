#pragma once

#include <QStyledItemDelegate>

class ModelState;

// The two cells of the results table that change a lot in place. They are
// painted like their controls and become one only while edited, so a table
// of thousands of lots holds no widgets.

// A cell whose control changes the lot through the model as the user works
// it, never when the editor closes; the control stands centred in its cell.
class CellControlDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CellControlDelegate(ModelState& model, QObject* parent = nullptr);

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    ModelState& m_model;
};

// The result picker: all five results; choosing one records it as one
// "Record Result" step with the hammer the lot has now.
class ResultPickerDelegate : public CellControlDelegate
{
    Q_OBJECT

public:
    using CellControlDelegate::CellControlDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
};

// The hammer field: what the user types is stored at once, rounded to the
// cent, without an undo step; disabled while the lot takes no price.
class HammerFieldDelegate : public CellControlDelegate
{
    Q_OBJECT

public:
    using CellControlDelegate::CellControlDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
};
