/*
 * Checks the small value types that describe what the window shows: the tabs' names and titles,
 * the ids of sheets, and the comparison and hashing of screens. The tests need no model, as these
 * types work on their own.
 */
#include "Quillmarsh/model/AppState.h"

#include <gtest/gtest.h>

TEST(AppState, TabsHaveRawValuesAndTitles)
{
    const std::pair<SaleTab, const char*> sale[] = {
        {SaleTab::catalog, "Catalog"}, {SaleTab::results, "Results"},
        {SaleTab::settlement, "Settlement"}, {SaleTab::export_, "Export"}};
    for (const auto& [tab, text] : sale) {
        EXPECT_EQ(title(tab), QString::fromUtf8(text));
        // The length is passed along because caseName's characters are not assumed to end in a
        // null. Each name must equal its title in lower case.
        EXPECT_EQ(QString::fromUtf8(caseName(tab).data(), qsizetype(caseName(tab).size())), title(tab).toLower());
    }
    const std::pair<ConsignorTab, const char*> consignor[] = {
        {ConsignorTab::details, "Details"}, {ConsignorTab::contract, "Contract"},
        {ConsignorTab::lots, "Lots"}, {ConsignorTab::account, "Account"}};
    for (const auto& [tab, text] : consignor) {
        EXPECT_EQ(title(tab), QString::fromUtf8(text));
        EXPECT_EQ(QString::fromUtf8(caseName(tab).data(), qsizetype(caseName(tab).size())), title(tab).toLower());
    }
}

TEST(AppState, SheetIdsNameTheirCaseAndRecord)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9}"));
    const QString upper = QStringLiteral("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9");
    PDFItem pdf = PDFItem::make(QStringLiteral("Statement"), {});
    pdf.id = id;
    // An id is the case's name, a hyphen and the record's UUID in capitals without braces. Sheets
    // without a record use the name alone.
    const std::pair<Sheet, QString> cases[] = {
        {Sheet::pdf(pdf), "pdf-" + upper},
        {Sheet::payment(PaymentDraft{.id = id}), "payment-" + upper},
        {Sheet::results(ResultsImportDraft{.id = id}), "results-" + upper},
        {Sheet::catalog(CatalogImportDraft{.id = id}), "catalog-" + upper},
        {Sheet::renumber(id), "renumber-" + upper},
        {Sheet::welcome(), "welcome"},
        {Sheet::templates(), "templates"},
    };
    for (const auto& [sheet, expected] : cases)
        EXPECT_EQ(sheet.id(), expected);
    EXPECT_EQ(pdf.fileName, QStringLiteral("Statement.pdf"));
    // Each new draft gets an id of its own, so two payment sheets are told apart.
    EXPECT_NE(Sheet::payment(PaymentDraft()).id(), Sheet::payment(PaymentDraft()).id());
}

TEST(AppState, ScreensCompareByCaseAndSale)
{
    const QUuid a = QUuid::createUuid();
    EXPECT_EQ(Screen::sale(a), Screen::sale(a));
    EXPECT_NE(Screen::sale(a), Screen::sale(QUuid::createUuid()));
    // A sale screen with a null id is still a sale screen, so the case must be compared as well as
    // the id.
    EXPECT_NE(Screen::sale(QUuid()), Screen::overview());
    EXPECT_EQ(qHash(Screen::sale(a)), qHash(Screen::sale(a)));
}
