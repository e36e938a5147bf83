#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// A strict reading of one JSON document for the feed and the cache's meta
// file, by the shared streaming reader: UTF-8 only (no byte-order mark, no
// invalid sequence, no unpaired surrogate escape), no duplicate key in an
// object, and numbers kept as their text so an integer is judged exactly.
namespace CrosswindleJson {

struct Value
{
    enum class Kind { null, boolean, number, string, array, object };

    Kind kind = Kind::null;
    bool boolean = false;
    QString text; // a string's text or a number's source text
    std::vector<Value> items;
    std::vector<std::pair<QString, Value>> members; // in document order

    bool is(Kind k) const { return kind == k; }
    // The member with that key, or null when there is none.
    const Value* member(QStringView key) const;
    // The number as a whole number when it is one (1.0 and 1e2 are); nothing
    // for a fraction or a value beyond 64 bits.
    std::optional<qint64> integer() const;
    // The number as a double (finite).
    std::optional<double> real() const;
};

// Nothing when the bytes are not such a document.
std::optional<Value> parse(const QByteArray& bytes);

} // namespace CrosswindleJson
