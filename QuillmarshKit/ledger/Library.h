#pragma once

#include "QuillmarshKit/json/Json.h"
#include "QuillmarshKit/ledger/ContractTerms.h"
#include "QuillmarshKit/ledger/Decimal.h"
#include "QuillmarshKit/ledger/ExportTemplate.h"
#include "QuillmarshKit/ledger/RecordList.h"
#include "QuillmarshKit/ledger/Records.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QUuid>

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>
#include <optional>

struct Statement;
struct Account;
struct SaleSummary;
struct SaleSettlement;

// Lots and payments are filtered by sale for every sale's lists and totals.
inline std::uint32_t saleFingerprint(const std::optional<QUuid>& saleID)
{
    return saleID ? std::uint32_t(qHash(*saleID, 0)) | 1u : 0u;
}
template <>
struct RecordFingerprint<Lot>
{
    static std::uint32_t of(const Lot& lot) { return saleFingerprint(lot.saleID); }
};
template <>
struct RecordFingerprint<Payment>
{
    static std::uint32_t of(const Payment& payment) { return saleFingerprint(payment.saleID); }
};

// Made once, in RecordList.cpp, not in every file that uses a library.
extern template class RecordList<Consignor>;
extern template class RecordList<Sale>;
extern template class RecordList<Lot>;
extern template class RecordList<Payment>;
extern template class RecordList<ExportTemplate>;

struct Library;

// The text of a library's last writing through Library::write(kept), in
// pieces, kept so the next writing copies the records that have not changed
// since: a chunk of records that the lists still share with that library
// keeps its text rather than being encoded again. The text holds on to
// those chunks, so a list that shares one copies it before changing it, and
// what is kept stays true for as long as it is kept. For one thread at a
// time.
class WrittenText
{
public:
    // The whole text, piece after piece.
    std::span<const std::string_view> pieces() const { return m_order; }
    QByteArray joined() const;
    void clear();

    // A chunk's records as they stand in the text, each after a comma.
    struct Piece
    {
        std::shared_ptr<const void> chunk;
        QByteArray text;
    };

private:
    friend struct Library;
    QByteArray m_around; // the library's own members, the lists' brackets
    QHash<const void*, Piece> m_chunks;
    std::vector<std::string_view> m_order;
};

// The whole book of one house as one value. Copies share their records until
// a record changes, so keeping whole copies for undo is cheap.
struct Library
{
    static constexpr long long currentVersion = 1;

    long long version = currentVersion;
    HouseProfile house;
    ContractTerms defaultTerms = ContractTerms::standard();
    Decimal defaultPremiumRate = 20;
    RecordList<Consignor> consignors;
    RecordList<Sale> sales;
    RecordList<Lot> lots;
    RecordList<Payment> payments;
    RecordList<ExportTemplate> templates; // the user's own; built-ins are never stored

    // Look-ups: the first record with the id in stored order; null for none.
    const Lot* lot(const std::optional<QUuid>& id) const;
    const Sale* sale(const std::optional<QUuid>& id) const;
    const Consignor* consignor(const std::optional<QUuid>& id) const;

    // Lot lists; each a new list of copies.
    QList<Lot> lotsInSale(const QUuid& saleID, const QLocale& locale) const; // lot-number order
    QList<Lot> intakeLots() const;                                                     // newest first
    QList<Lot> lotsOfConsignor(const QUuid& consignorID) const;                        // stored order
    QList<Lot> unsoldLots(const QLocale& locale) const; // by sale date, then lot number
    // Whether a lot is one of the unsold lots: in a sale, passed or
    // withdrawn, and not yet relisted, returned or disposed of.
    static bool awaitsDecision(const Lot& lot);

    QList<Sale> sortedSales() const;                                           // latest first
    QList<Consignor> sortedConsignors(const QLocale& locale) const; // by display name
    // The same order, of the consignors `keep` accepts.
    QList<Consignor> sortedConsignorsWhere(const std::function<bool(const Consignor&)>& keep,
                                           const QLocale& locale) const;
    QSet<QUuid> allPhotoIDs() const;
    bool isEmpty() const; // no consignors, sales or lots
    QString nextConsignorCode() const;
    QList<ExportTemplate> allTemplates() const; // built-ins, then the library's own

    friend bool operator==(const Library&, const Library&) = default;
    static bool equals(const Library& a, const Library& b) { return a == b; }

    void write(Json::Writer& out) const;
    // The same text as write() into `kept`, in place of the earlier writing
    // it held, reusing what it can of that.
    void write(WrittenText& kept) const;
    // Throws Json::DecodeError when the value is not an object; every other
    // problem takes the key's default and is noted in the report.
    // `versionNumber`, when given, receives the text of the last "version"
    // member when that is a number, else nothing, for the library file's
    // version check.
    static Library decode(Json::Streamed& value, ReadReport* report = nullptr, std::string* versionNumber = nullptr);

    // Statements, accounts and sale totals; a statement's lines in lot-number
    // order for `locale`.
    std::optional<Statement> statement(const QUuid& consignorID, const QUuid& saleID, const QLocale& locale) const;
    QList<Consignor> consignorsInSale(const QUuid& saleID, const QLocale& locale) const;
    QList<Statement> statementsForSale(const QUuid& saleID, const QLocale& locale) const;
    std::optional<Account> account(const QUuid& consignorID, const QLocale& locale) const;
    SaleSummary summary(const QUuid& saleID) const;
    // statementsForSale and summary of one sale together, the engine run
    // once per lot rather than once for each. For figures: each statement's
    // lines come in no particular order.
    SaleSettlement settlement(const QUuid& saleID, const QLocale& locale) const;
    // Every consignor's `Account::balance()` by id, in one pass over the
    // lots and payments rather than one account each.
    QHash<QUuid, Decimal> accountBalances() const;
    // Every consignor's balance as `accountBalances` gives it and every
    // sale's `summary` by id, together in one pass over the lots and
    // payments, each lot's line worked out once for both.
    struct Totals
    {
        QHash<QUuid, Decimal> balances;
        QHash<QUuid, SaleSummary> summaries;
    };
    Totals totals() const;
    Decimal owedToConsignors() const; // the positive balances added up

    // Edits. Each changes this value in place; `date` is the moment stamped
    // as a changed lot's `modified`.
    bool updateLot(const QUuid& lotID, Instant date, const std::function<void(Lot&)>& edit);
    bool updateConsignor(const QUuid& consignorID, const std::function<void(Consignor&)>& edit);
    bool updateSale(const QUuid& saleID, const std::function<void(Sale&)>& edit);
    Lot newLot(const std::optional<QUuid>& saleID, const std::optional<QUuid>& consignorID, Instant date);
    std::optional<Lot> insertLot(const QUuid& afterLotID, Instant date);
    // Without ids, the sale's lots in lot-number order for `locale`.
    void renumber(const QUuid& saleID, const std::optional<QList<QUuid>>& lotIDs, long long start, long long step,
                  const QString& prefix, Instant date, const QLocale& locale);
    void moveLots(const QList<QUuid>& lotIDs, const std::optional<QUuid>& targetSaleID, Instant date);
    std::optional<Lot> relist(const QUuid& lotID, const QUuid& targetSaleID, Instant date);
    QList<Lot> deleteLots(const QSet<QUuid>& lotIDs);
    void deleteSale(const QUuid& saleID);
    void deleteConsignor(const QUuid& consignorID);

private:
    QList<Statement> statementsOfSale(const QUuid& saleID, const QLocale& locale, bool linesInLotOrder) const;
};
