/*
 * Draws the result and hammer cells as a combo box and a line edit, and makes the real control
 * when a cell is edited. Both delegates read the cell's ResultRow through rowOf() and place
 * painting and editor alike with controlRect(), so the control opens just where it was drawn.
 * Changes go from the control's signal straight to SaleActions, keyed by the lot's ID; the view's
 * usual commit through setModelData() does nothing.
 */
#include "Quillmarsh/sale/ResultsTableDelegates.h"

#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/sale/ResultsTableModel.h"
#include "Quillmarsh/shell/MoneyField.h"

#include "QuillmarshKit/ledger/Money.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace {

// Pending is offered here as well, so a result entered by mistake can be taken back.
constexpr LotStatus everyStatus[] = {LotStatus::pending, LotStatus::sold, LotStatus::passed, LotStatus::boughtBack,
                                     LotStatus::withdrawn};
constexpr int cellPadding = 4;
constexpr int controlHeight = 26;

// An option may come without a widget; the application's style then stands in.
QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// The row's background and selection as the style draws an empty cell.
void paintBackground(QPainter* painter, const QStyleOptionViewItem& option)
{
    styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &option, painter, option.widget);
}

// Where the control stands in its cell: the cell's width, a control's height.
QRect controlRect(const QRect& cell)
{
    // A cell 40 high and 104 wide gets a control of 26 by 96, set 7 from the top and 4 from the
    // left. In a cell only 20 high the control shrinks to 20 instead of spilling over.
    const int height = std::min(controlHeight, cell.height());
    return {cell.left() + cellPadding, cell.top() + (cell.height() - height) / 2, cell.width() - 2 * cellPadding,
            height};
}

const ResultRow& rowOf(const QModelIndex& index)
{
    // The cast is unchecked: the index has to come from a ResultsTableModel itself, so a proxy
    // model put between it and the view would break this.
    return static_cast<const ResultsTableModel*>(index.model())->rowAt(index.row());
}

} // namespace

CellControlDelegate::CellControlDelegate(ModelState& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

void CellControlDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const
{
    // Replaces the default placement, which goes by the style's item layout and not by the control
    // painted here.
    editor->setGeometry(controlRect(option.rect));
}

// MARK: result picker

void ResultPickerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintBackground(painter, option);
    QStyleOptionComboBox box;
    // Taken from the whole view, so rect, state and palette are set again below: the view's own
    // focus or hover state must not show in each cell's box.
    box.initFrom(option.widget);
    box.rect = controlRect(option.rect);
    box.currentText = index.data().toString();
    box.state = QStyle::State_Enabled | QStyle::State_Active;
    box.palette = option.widget ? option.widget->palette() : QApplication::palette();
    QStyle* style = styleOf(option);
    // The style draws a combo box in two parts, first the frame and arrow, then the text; without
    // the second call the box would stay empty.
    style->drawComplexControl(QStyle::CC_ComboBox, &box, painter, option.widget);
    style->drawControl(QStyle::CE_ComboBoxLabel, &box, painter, option.widget);
}

QWidget* ResultPickerDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const ResultRow& row = rowOf(index);
    auto* picker = new QComboBox(parent);
    picker->setObjectName(QStringLiteral("resultPicker"));
    picker->setAccessibleName(ResultsTableModel::tr("Result for lot %1").arg(row.number));
    for (const LotStatus status : everyStatus)
        picker->addItem(Labels::label(status), int(status));
    // Copied for the handler, which may run long after this call, when the row reference can no
    // longer be relied on.
    const QUuid lotID = row.id;
    // Only the user's choice records; showing the lot's result does not.
    connect(picker, &QComboBox::activated, this, [this, picker, lotID](int chosen) {
        const auto status = LotStatus(picker->itemData(chosen).toInt());
        // Looked up afresh, as the lot may have been deleted while the picker was open. Its
        // present hammer is passed along, so a new result leaves the price as it is.
        const Lot* lot = m_model.library().lot(lotID);
        if (lot)
            SaleActions(m_model).recordLotResult(lotID, status, lot->hammer);
        // Closes after a choice even if the lot is gone. The const_cast is needed because
        // createEditor() is const, and so is the captured this, while closeEditor() is a non-const
        // signal.
        emit const_cast<ResultPickerDelegate*>(this)->closeEditor(picker);
    });
    return picker;
}

void ResultPickerDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* picker = static_cast<QComboBox*>(editor);
    const int shown = picker->findData(int(rowOf(index).status));
    // Changing the index from code does not emit activated, so following the lot's status here
    // records nothing.
    if (picker->currentIndex() != shown)
        picker->setCurrentIndex(shown);
}

// MARK: hammer field

void HammerFieldDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintBackground(painter, option);
    // The model's flags decide, the same ones that let the cell be edited, so a field drawn as
    // enabled is one that opens.
    const bool enabled = index.flags() & Qt::ItemIsEditable;
    QStyleOptionFrame frame;
    frame.initFrom(option.widget);
    frame.rect = controlRect(option.rect);
    frame.palette = option.widget ? option.widget->palette() : QApplication::palette();
    // A lot without a result takes no price: drawn as a disabled field, so
    // it does not look like one that ignores typing.
    if (!enabled)
        frame.palette.setCurrentColorGroup(QPalette::Disabled);
    frame.state = enabled ? QStyle::State_Enabled | QStyle::State_Sunken : QStyle::State_Sunken;
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    frame.features = QStyleOptionFrame::None;
    QStyle* style = styleOf(option);
    style->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, painter, option.widget);

    const QString text = index.data().toString();
    if (text.isEmpty())
        return;
    const QRect box = frame.rect.adjusted(6, 0, -6, 0);
    // The painter is shared with the cells drawn after this one, so the font and pen are put back.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(frame.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter->drawText(box, int(Qt::AlignRight | Qt::AlignVCenter),
                      QFontMetrics(option.font).elidedText(text, Qt::ElideRight, box.width()));
    painter->restore();
}

QWidget* HammerFieldDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const ResultRow& row = rowOf(index);
    auto* field = new MoneyField(ResultsTableModel::tr("Hammer price for lot %1").arg(row.number), QString(), parent);
    field->setObjectName(QStringLiteral("hammerField"));
    field->setLocale(m_model.locale());
    // Filled before the signal is connected, so the price the lot already has is not written back
    // as an edit.
    field->setValue(row.hammer);
    const QUuid lotID = row.id;
    // An empty value is stored as no price, which is not the same as a price of zero. The lot is
    // found by its ID, so the edit reaches the right one even if rows have moved meanwhile.
    connect(field, &MoneyField::valueEdited, this, [this, lotID](const std::optional<Decimal>& typed) {
        // Rounded once, here, as every other way of entering a result does.
        const std::optional<Decimal> hammer = typed ? std::optional(Money::round(*typed)) : std::nullopt;
        SaleActions(m_model).updateLot(lotID, [&](Lot& lot) { lot.hammer = hammer; });
    });
    return field;
}

void HammerFieldDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The field itself leaves what the user is typing alone.
    static_cast<MoneyField*>(editor)->setValue(rowOf(index).hammer);
}
