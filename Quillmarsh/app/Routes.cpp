/*
 * Builds the view for a screen and the dialog for a sheet. detailKey() names what a screen shows,
 * and detail() gives the view it makes that same key as its object name, so the two have to decide
 * alike, above all for a sale the library doesn't have. sheet() picks the dialog by the type held
 * in the sheet's variant and names it by the sheet's id. Nothing is kept here between calls; each
 * call makes a new view or dialog.
 */
#include "Quillmarsh/app/Routes.h"

#include "Quillmarsh/consignors/ConsignorsView.h"
#include "Quillmarsh/consignors/IntakeView.h"
#include "Quillmarsh/consignors/UnsoldView.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/sale/SaleView.h"
#include "Quillmarsh/screens/OverviewView.h"
#include "Quillmarsh/screens/WelcomeView.h"
#include "Quillmarsh/settings/TemplatesView.h"
#include "Quillmarsh/sheets/CatalogImportSheet.h"
#include "Quillmarsh/sheets/PDFSheet.h"
#include "Quillmarsh/sheets/PaymentSheet.h"
#include "Quillmarsh/sheets/RenumberSheet.h"
#include "Quillmarsh/sheets/ResultsImportSheet.h"

#include <QDialog>

namespace {

// Each sheet with its draft, item or sale, as its own state.
struct SheetDialog
{
    // Borrowed from the caller and used during the visit in sheet(). Each type the variant can
    // hold needs a call operator here that accepts it, or std::visit doesn't compile.
    ModelState& model;
    QWidget* parent;

    QDialog* operator()(const PDFItem& item) const { return new PDFSheet(item, model, parent); }
    QDialog* operator()(const PaymentDraft& draft) const { return new PaymentSheet(draft, model, parent); }
    QDialog* operator()(const ResultsImportDraft& draft) const
    {
        return new ResultsImportSheet(draft, model, parent);
    }
    QDialog* operator()(const CatalogImportDraft& draft) const
    {
        return new CatalogImportSheet(draft, model, parent);
    }
    QDialog* operator()(const Sheet::Renumber& renumber) const
    {
        return new RenumberSheet(renumber.saleID, model, parent);
    }
    QDialog* operator()(const Sheet::Welcome&) const { return new WelcomeView(model, parent); }
    QDialog* operator()(const Sheet::Templates&) const { return new TemplatesView(model, parent); }
};

} // namespace

namespace Routes {

QString detailKey(const Screen& screen, const ModelState& model)
{
    switch (screen.kind) {
    case Screen::Kind::overview: return QStringLiteral("overview");
    case Screen::Kind::consignors: return QStringLiteral("consignors");
    case Screen::Kind::intake: return QStringLiteral("intake");
    case Screen::Kind::unsold: return QStringLiteral("unsold");
    case Screen::Kind::sale:
        // The library is asked on each call, so deleting the sale on show changes the key from
        // "sale-" and its id to "overview", though the screen is still the same.
        if (model.library().sale(screen.saleID))
            return QStringLiteral("sale-") + screen.saleID.toString(QUuid::WithoutBraces);
        return QStringLiteral("overview");
    }
    return {};
}

QWidget* detail(const Screen& screen, ModelState& model)
{
    // A sale that isn't found matches none of the kinds tested below and falls through to the
    // overview, as in detailKey().
    if (screen.isSale() && model.library().sale(screen.saleID)) {
        // Named after the sale: another sale builds the view afresh.
        auto* sale = new SaleView(model, screen.saleID);
        sale->setObjectName(detailKey(screen, model));
        return sale;
    }
    if (screen.kind == Screen::Kind::consignors) {
        auto* view = new ConsignorsView(model);
        view->setObjectName(detailKey(screen, model));
        return view;
    }
    if (screen.kind == Screen::Kind::intake) {
        auto* view = new IntakeView(model);
        view->setObjectName(detailKey(screen, model));
        return view;
    }
    if (screen.kind == Screen::Kind::unsold) {
        auto* view = new UnsoldView(model);
        view->setObjectName(detailKey(screen, model));
        return view;
    }
    auto* view = new OverviewView(model);
    view->setObjectName(detailKey(screen, model));
    // The main window takes its title from the screen's window title.
    QObject::connect(view, &OverviewView::titleChanged, view, [view] { view->setWindowTitle(view->title()); });
    // The signal covers only later changes, so the first title is set by hand.
    view->setWindowTitle(view->title());
    return view;
}

QDialog* sheet(const Sheet& sheet, ModelState& model, QWidget* parent)
{
    QDialog* dialog = std::visit(SheetDialog{model, parent}, sheet.value);
    dialog->setObjectName(sheet.id());
    return dialog;
}

} // namespace Routes
