/*
 * Fills in records from a few arguments and puts them in a library by way of one stored function,
 * m_edit. The makers pass their record to add, which names the list, and append wraps the
 * insertion as a change for m_edit to run. The constructors differ only in where m_edit applies
 * that change.
 */
#include "testsupport/LibraryBuilder.h"

// The function holds this builder's address, so a copied builder would go on changing the first
// one's library; the class therefore forbids copying.
LibraryBuilder::LibraryBuilder()
    : m_edit([this](const std::function<void(Library&)>& change) { change(m_library); })
{
}

// Only a reference is kept, so the library must outlive the builder. The builder's own m_library
// stays empty here.
LibraryBuilder::LibraryBuilder(Library& into)
    : m_edit([&into](const std::function<void(Library&)>& change) { change(into); })
{
}

LibraryBuilder::LibraryBuilder(Edit edit)
    : m_edit(std::move(edit))
{
}

Sale LibraryBuilder::sale(const QString& name, Instant date, Sale::Status status,
                          const std::function<void(Sale&)>& edit)
{
    Sale sale;
    sale.name = name;
    sale.date = date;
    sale.status = status;
    // Runs after the arguments are set, so it can override them, and before add, since the library
    // receives a copy. An empty function is skipped because calling one throws.
    if (edit)
        edit(sale);
    return add(sale);
}

Consignor LibraryBuilder::consignor(const QString& name, const QString& code,
                                    const std::function<void(Consignor&)>& edit)
{
    Consignor consignor;
    consignor.name = name;
    consignor.code = code;
    if (edit)
        edit(consignor);
    return add(consignor);
}

Lot LibraryBuilder::lot(const std::optional<QUuid>& saleID, const QString& number, LotStatus status,
                        const std::optional<Decimal>& hammer, const std::optional<QUuid>& consignorID,
                        const std::function<void(Lot&)>& edit)
{
    Lot lot;
    lot.saleID = saleID;
    lot.lotNumber = number;
    lot.status = status;
    lot.hammer = hammer;
    lot.consignorID = consignorID;
    if (edit)
        edit(lot);
    return add(lot);
}

Payment LibraryBuilder::payment(const QUuid& consignorID, const std::optional<QUuid>& saleID, const Decimal& amount,
                                Instant date, const std::function<void(Payment&)>& edit)
{
    Payment payment;
    payment.consignorID = consignorID;
    payment.saleID = saleID;
    payment.amount = amount;
    payment.date = date;
    if (edit)
        edit(payment);
    return add(payment);
}

// The change refers to this call's arguments, so an Edit must run it before returning, not store
// it for later.
template <typename Record>
Record LibraryBuilder::append(RecordList<Record> Library::*list, const Record& record)
{
    m_edit([&](Library& library) { (library.*list).append(record); });
    return record;
}

Sale LibraryBuilder::add(const Sale& sale) { return append(&Library::sales, sale); }
Consignor LibraryBuilder::add(const Consignor& consignor) { return append(&Library::consignors, consignor); }
Lot LibraryBuilder::add(const Lot& lot) { return append(&Library::lots, lot); }
Payment LibraryBuilder::add(const Payment& payment) { return append(&Library::payments, payment); }
