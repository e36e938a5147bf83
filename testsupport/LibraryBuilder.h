#pragma once

#include "QuillmarshKit/ledger/Library.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

// A moment on a day in UTC, at noon unless told.
inline Instant at(int year, int month, int day, int hour = 12)
{
    return Instant::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC));
}

// Records for tests, made with what tests usually need and added to a
// library. Each maker returns the record as added; its last argument sets
// anything else. A builder of its own keeps the library it builds; one made
// over a library adds to that one, and one made with an edit hands each
// record to it instead (a model's named change, say).
class LibraryBuilder
{
public:
    using Edit = std::function<void(const std::function<void(Library&)>& change)>;

    LibraryBuilder();
    explicit LibraryBuilder(Library& into);
    explicit LibraryBuilder(Edit edit);
    LibraryBuilder(const LibraryBuilder&) = delete;
    LibraryBuilder& operator=(const LibraryBuilder&) = delete;

    // The library built so far (a builder of its own).
    const Library& library() const { return m_library; }
    Library& library() { return m_library; }
    operator const Library&() const { return m_library; }

    Sale sale(const QString& name, Instant date = {}, Sale::Status status = Sale::Status::cataloging,
              const std::function<void(Sale&)>& edit = {});
    Consignor consignor(const QString& name, const QString& code = {},
                        const std::function<void(Consignor&)>& edit = {});
    Lot lot(const std::optional<QUuid>& saleID, const QString& number, LotStatus status = LotStatus::pending,
            const std::optional<Decimal>& hammer = std::nullopt, const std::optional<QUuid>& consignorID = std::nullopt,
            const std::function<void(Lot&)>& edit = {});
    Payment payment(const QUuid& consignorID, const std::optional<QUuid>& saleID, const Decimal& amount,
                    Instant date = {}, const std::function<void(Payment&)>& edit = {});

    // Records made by the caller.
    Sale add(const Sale& sale);
    Consignor add(const Consignor& consignor);
    Lot add(const Lot& lot);
    Payment add(const Payment& payment);

private:
    template <typename Record>
    Record append(RecordList<Record> Library::*list, const Record& record);

    Library m_library;
    Edit m_edit;
};
