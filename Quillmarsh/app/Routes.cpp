#include "Quillmarsh/app/Routes.h"

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/sale/SaleView.h"
#include "Quillmarsh/screens/OverviewView.h"
#include "Quillmarsh/screens/WelcomeView.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Stands in for a view that is not built yet.
QWidget* placeholder(const QString& title)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    auto* label = new StyledText(title, Style::font(Style::TextStyle::title3, QFont::DemiBold), Tone::tertiary());
    label->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(label);
    layout->addStretch();
    return widget;
}

// Written out in full, so the texts are found under the one context.
struct SheetTitle
{
    QString operator()(const PDFItem& item) const { return item.title; }
    QString operator()(const PaymentDraft&) const { return QCoreApplication::translate("Routes", "Payment"); }
    QString operator()(const ResultsImportDraft&) const
    {
        return QCoreApplication::translate("Routes", "Import Results");
    }
    QString operator()(const CatalogImportDraft&) const
    {
        return QCoreApplication::translate("Routes", "Import Catalog");
    }
    QString operator()(const Sheet::Renumber&) const { return QCoreApplication::translate("Routes", "Renumber Lots"); }
    // The welcome sheet titles itself.
    QString operator()(const Sheet::Welcome&) const { return {}; }
    QString operator()(const Sheet::Templates&) const
    {
        return QCoreApplication::translate("Routes", "Export Templates");
    }
};

} // namespace

namespace Routes {

QString detailKey(const Screen& screen, const AppModel& model)
{
    switch (screen.kind) {
    case Screen::Kind::overview: return QStringLiteral("overview");
    case Screen::Kind::consignors: return QStringLiteral("consignors");
    case Screen::Kind::intake: return QStringLiteral("intake");
    case Screen::Kind::unsold: return QStringLiteral("unsold");
    case Screen::Kind::sale:
        if (model.library().sale(screen.saleID))
            return QStringLiteral("sale-") + screen.saleID.toString(QUuid::WithoutBraces);
        return QStringLiteral("overview");
    }
    return {};
}

QWidget* detail(const Screen& screen, AppModel& model)
{
    if (screen.isSale() && model.library().sale(screen.saleID)) {
        // Named after the sale: another sale builds the view afresh.
        auto* sale = new SaleView(model, screen.saleID);
        sale->setObjectName(detailKey(screen, model));
        return sale;
    }
    // Until the list screens are built, their rows show the overview.
    auto* view = new OverviewView(&model);
    view->setObjectName(detailKey(screen, model));
    // The main window takes its title from the screen's window title.
    QObject::connect(view, &OverviewView::titleChanged, view, [view] { view->setWindowTitle(view->title()); });
    view->setWindowTitle(view->title());
    return view;
}

QDialog* sheet(const Sheet& sheet, AppModel& model, QWidget* parent)
{
    if (std::holds_alternative<Sheet::Welcome>(sheet.value)) {
        auto* welcome = new WelcomeView(&model, parent);
        welcome->setObjectName(sheet.id());
        return welcome;
    }
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(sheet.id());
    dialog->setWindowTitle(std::visit(SheetTitle{}, sheet.value));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(placeholder(dialog->windowTitle()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QCoreApplication::translate("Routes", "Close"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog->resize(480, 320);
    return dialog;
}

} // namespace Routes
