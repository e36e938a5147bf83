#pragma once

#include "QuillmarshKit/files/ResultsImport.h"
#include "QuillmarshKit/ledger/Decimal.h"
#include "QuillmarshKit/ledger/ExportTemplate.h"
#include "QuillmarshKit/ledger/Records.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <optional>
#include <variant>

// The main screen shown in the main window.
struct Screen
{
    enum class Kind { sale, overview, consignors, intake, unsold };

    Kind kind = Kind::overview;
    QUuid saleID; // only for a sale

    static Screen sale(const QUuid& id) { return {Kind::sale, id}; }
    static Screen overview() { return {Kind::overview, {}}; }
    static Screen consignors() { return {Kind::consignors, {}}; }
    static Screen intake() { return {Kind::intake, {}}; }
    static Screen unsold() { return {Kind::unsold, {}}; }

    bool isSale() const { return kind == Kind::sale; }

    friend bool operator==(const Screen& a, const Screen& b)
    {
        return a.kind == b.kind && (a.kind != Kind::sale || a.saleID == b.saleID);
    }
};

inline size_t qHash(const Screen& screen, size_t seed = 0)
{
    return qHashMulti(seed, int(screen.kind), screen.isSale() ? screen.saleID : QUuid());
}

// `export` is a keyword, hence the underscore; its raw value is "export".
enum class SaleTab { catalog, results, settlement, export_ };
enum class ConsignorTab { details, contract, lots, account };

// Where a button takes the user: a screen, with the sale's tab or, on the
// consignors screen, the consignor to select and its tab. Snapshot rows
// carry one; the view asks the model to go there (Navigation::open).
struct ScreenTarget
{
    Screen screen;
    std::optional<SaleTab> saleTab;        // a sale screen's tab
    std::optional<QUuid> consignorID;      // the consignors screen's selection
    std::optional<ConsignorTab> consignorTab;

    static ScreenTarget of(const Screen& screen) { return {screen, {}, {}, {}}; }
    static ScreenTarget sale(const QUuid& saleID, SaleTab tab) { return {Screen::sale(saleID), tab, {}, {}}; }
    static ScreenTarget consignor(const QUuid& consignorID, ConsignorTab tab)
    {
        return {Screen::consignors(), {}, consignorID, tab};
    }

    friend bool operator==(const ScreenTarget&, const ScreenTarget&) = default;
};

template <> struct CaseNames<SaleTab> {
    static constexpr std::array<std::string_view, 4> names = {"catalog", "results", "settlement", "export"};
};
template <> struct CaseNames<ConsignorTab> {
    static constexpr std::array<std::string_view, 4> names = {"details", "contract", "lots", "account"};
};

// Localized display titles for tab pickers.
QString title(SaleTab tab);
QString title(ConsignorTab tab);

// A generated document on show.
struct PDFItem
{
    QUuid id = QUuid::createUuid();
    QString title;
    QString fileName; // the title followed by ".pdf"
    QByteArray data;

    static PDFItem make(const QString& title, const QByteArray& data)
    {
        return {QUuid::createUuid(), title, title + QStringLiteral(".pdf"), data};
    }
};

struct PaymentDraft
{
    QUuid id = QUuid::createUuid();
    QUuid consignorID;
    std::optional<QUuid> saleID; // none: a payment on account
    std::optional<Decimal> amount; // none: nothing entered
    Instant date;
    Payment::Method method = Payment::Method::check;
    QString reference;
    QString note;
};

struct ResultsImportDraft
{
    QUuid id = QUuid::createUuid();
    QUuid saleID;
    QString fileName;
    QList<QStringList> rows;
    ResultsMapping mapping;
    bool passMissing = false;
};

struct CatalogImportDraft
{
    QUuid id = QUuid::createUuid();
    std::optional<QUuid> saleID; // none: into intake
    QString fileName;
    QList<QStringList> rows;
    QList<std::optional<LotField>> fields; // one per column; none: not imported
    bool hasHeader = true;
    std::optional<QUuid> defaultConsignor;
};

// The modal sheet on the main window. Sheets with the same id are the same sheet.
struct Sheet
{
    struct Renumber { QUuid saleID; };
    struct Welcome {};
    struct Templates {};

    std::variant<PDFItem, PaymentDraft, ResultsImportDraft, CatalogImportDraft, Renumber, Welcome, Templates> value;

    static Sheet pdf(PDFItem item) { return {std::move(item)}; }
    static Sheet payment(PaymentDraft draft) { return {std::move(draft)}; }
    static Sheet results(ResultsImportDraft draft) { return {std::move(draft)}; }
    static Sheet catalog(CatalogImportDraft draft) { return {std::move(draft)}; }
    static Sheet renumber(const QUuid& saleID) { return {Renumber{saleID}}; }
    static Sheet welcome() { return {Welcome{}}; }
    static Sheet templates() { return {Templates{}}; }

    // "payment-" and the draft's id in upper case, "welcome", and so on.
    QString id() const;
};
