/*
 * Supplies the translated titles of the tabs and a string id for each kind of sheet.
 */
#include "Quillmarsh/model/AppState.h"

#include <QCoreApplication>

QString title(SaleTab tab)
{
    switch (tab) {
    case SaleTab::catalog: return QCoreApplication::translate("SaleTab", "Catalog");
    case SaleTab::results: return QCoreApplication::translate("SaleTab", "Results");
    case SaleTab::settlement: return QCoreApplication::translate("SaleTab", "Settlement");
    case SaleTab::export_: return QCoreApplication::translate("SaleTab", "Export");
    }
    // The switch has no default, so a compiler can warn about a tab without a title; a value
    // outside the enumeration ends here with an empty string.
    return {};
}

QString title(ConsignorTab tab)
{
    switch (tab) {
    case ConsignorTab::details: return QCoreApplication::translate("ConsignorTab", "Details");
    case ConsignorTab::contract: return QCoreApplication::translate("ConsignorTab", "Contract");
    case ConsignorTab::lots: return QCoreApplication::translate("ConsignorTab", "Lots");
    case ConsignorTab::account: return QCoreApplication::translate("ConsignorTab", "Account");
    }
    return {};
}

// The prefix keeps the kinds apart, and the UUID tells sheets of one kind apart. Two payment
// drafts made separately differ, as each creates its own id, while two renumber sheets for one
// sale share an id because it comes from the sale. Welcome and Templates carry no data, so a fixed
// word is enough.
QString Sheet::id() const
{
    struct Namer
    {
        QString operator()(const PDFItem& item) const { return QStringLiteral("pdf-") + Stored::uuidText(item.id); }
        QString operator()(const PaymentDraft& draft) const
        {
            return QStringLiteral("payment-") + Stored::uuidText(draft.id);
        }
        QString operator()(const ResultsImportDraft& draft) const
        {
            return QStringLiteral("results-") + Stored::uuidText(draft.id);
        }
        QString operator()(const CatalogImportDraft& draft) const
        {
            return QStringLiteral("catalog-") + Stored::uuidText(draft.id);
        }
        QString operator()(const Renumber& r) const { return QStringLiteral("renumber-") + Stored::uuidText(r.saleID); }
        QString operator()(const Welcome&) const { return QStringLiteral("welcome"); }
        QString operator()(const Templates&) const { return QStringLiteral("templates"); }
    };
    // std::visit needs a call operator for each alternative, so a new sheet type without one in
    // Namer fails to compile.
    return std::visit(Namer{}, value);
}
