/*
 * Turns the ledger's values into short text for test failures and gives tests brief ways to make
 * JSON values and ids. The PrintTo overloads have the signature that GoogleTest finds through the
 * argument's type, so they stand outside the LedgerTest namespace. That namespace holds the
 * makers, including a round trip that prints a JSON tree and reads it back.
 */
#pragma once

#include "QuillmarshKit/json/Json.h"
#include "QuillmarshKit/ledger/Decimal.h"
#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/StoredForm.h"
#include "testsupport/KitTestSupport.h"
#include "testsupport/StoredTree.h"

#include <QUuid>

#include <ostream>
#include <string_view>

// Readable failure output for the ledger's values.
inline void PrintTo(const Decimal& value, std::ostream* out) { *out << value.toPlain(); }
inline void PrintTo(const Instant& value, std::ostream* out) { *out << "Instant(" << value.seconds << ")"; }
inline void PrintTo(const QUuid& value, std::ostream* out) { *out << Stored::uuidText(value).toStdString(); }
inline void PrintTo(const QString& value, std::ostream* out) { *out << '"' << value.toStdString() << '"'; }

// Amounts are printed only for the kinds that carry one. A passed lot with no high bid and
// belowReserve set prints as "passed(none, below)".
inline void PrintTo(const Outcome& value, std::ostream* out)
{
    switch (value.kind) {
    case Outcome::Kind::sold: *out << "sold(" << value.hammer.toPlain() << ")"; return;
    case Outcome::Kind::boughtBack: *out << "boughtBack(" << value.hammer.toPlain() << ")"; return;
    case Outcome::Kind::passed:
        *out << "passed(" << (value.highBid ? value.highBid->toPlain() : "none") << ", "
             << (value.belowReserve ? "below" : "not below") << ")";
        return;
    case Outcome::Kind::pending: *out << "pending"; return;
    case Outcome::Kind::withdrawn: *out << "withdrawn"; return;
    }
}

inline void PrintTo(const Charge& value, std::ostream* out)
{
    *out << caseName(value.kind) << " " << value.amount.toPlain();
    if (!value.label.isEmpty())
        *out << " \"" << value.label.toStdString() << '"';
}

namespace LedgerTest {

using KitTest::d;

inline Json::Value json(std::string_view text) { return Json::parse(text); }

// Through the printer and the parser, as the library file does.
inline Json::Value throughText(const Json::Value& value)
{
    // Kept in a named local because the view given to the parser owns no bytes: its pointer and
    // its size must both come from one array that outlives the call.
    const QByteArray bytes = Json::print(value);
    return Json::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// Text that is no UUID yields the null id rather than an error, so a typing slip in a test shows
// up only later.
inline QUuid uuid(const char* text) { return QUuid::fromString(QLatin1StringView(text)); }

} // namespace LedgerTest
