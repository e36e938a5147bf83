#include "Quillmarsh/app/Routes.h"

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/shell/Style.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("Routes", text); }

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

QString screenTitle(Screen::Kind kind)
{
    switch (kind) {
    case Screen::Kind::overview: return tr("Overview");
    case Screen::Kind::consignors: return tr("Consignors");
    case Screen::Kind::intake: return tr("Intake");
    case Screen::Kind::unsold: return tr("Unsold Lots");
    case Screen::Kind::sale: return tr("Sale");
    }
    return {};
}

struct SheetTitle
{
    QString operator()(const PDFItem& item) const { return item.title; }
    QString operator()(const PaymentDraft&) const { return tr("Payment"); }
    QString operator()(const ResultsImportDraft&) const { return tr("Import Results"); }
    QString operator()(const CatalogImportDraft&) const { return tr("Import Catalog"); }
    QString operator()(const Sheet::Renumber&) const { return tr("Renumber Lots"); }
    QString operator()(const Sheet::Welcome&) const { return tr("Welcome to Quillmarsh"); }
    QString operator()(const Sheet::Templates&) const { return tr("Export Templates"); }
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
    const Screen shown = screen.isSale() && !model.library().sale(screen.saleID) ? Screen::overview() : screen;
    QWidget* view = placeholder(screenTitle(shown.kind));
    view->setObjectName(detailKey(shown, model));
    return view;
}

QDialog* sheet(const Sheet& sheet, AppModel&, QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(sheet.id());
    dialog->setWindowTitle(std::visit(SheetTitle{}, sheet.value));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(placeholder(dialog->windowTitle()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Close"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog->resize(480, 320);
    return dialog;
}

QWidget* helpView() { return placeholder(tr("Quillmarsh Help")); }

} // namespace Routes
