/*
 * An empty widget that takes a model and a lot id and uses neither.
 */
#include "Quillmarsh/sale/LotEditor.h"

LotEditor::LotEditor(AppModel& model, const QUuid& lotID, QWidget* parent)
    : QWidget(parent)
{
    Q_UNUSED(model);
    Q_UNUSED(lotID);
}
