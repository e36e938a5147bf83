#pragma once

#include "Quillmarsh/model/AppState.h"

class ModelState;
class QDialog;
class QWidget;

// What each screen, sheet and window of the application shows. The main
// window asks here.
namespace Routes {

// The detail of `screen`; the overview for a sale the library doesn't have.
QWidget* detail(const Screen& screen, ModelState& model);
// The key that decides when the detail is built afresh: a different kind of
// screen, or another sale.
QString detailKey(const Screen& screen, const ModelState& model);

// The dialog that shows `sheet`, parented to `parent`; it closes itself with
// accept() or reject() when the user is done.
QDialog* sheet(const Sheet& sheet, ModelState& model, QWidget* parent);

} // namespace Routes
