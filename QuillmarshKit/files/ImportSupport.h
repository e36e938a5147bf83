#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>

// Pieces both imports share: how a header cell becomes a key, how codes are
// handed out to new consignors, and how rows find consignors by folded text.
namespace ImportSupport {

// Full case folding, locale-independent: "Straße" and "STRASSE" fold alike.
// Two texts are equal ignoring case exactly when their foldings are equal.
QString foldCase(QStringView text);
bool equalIgnoringCase(QStringView a, QStringView b);

// The header cell lowercased, keeping the characters whose first code point
// is Alphabetic, plus (with `numbersAndHash`) those with a numeric type and "#".
QString headerKey(QStringView cell, bool numbersAndHash);

// "C-" plus a running number that starts at the number in the caller's next
// consignor code (its numeric characters, which must all be ASCII digits and
// fit a 64-bit integer; else 101).
class GeneratedCodes
{
public:
    explicit GeneratedCodes(QStringView nextConsignorCode);
    QString take();

private:
    // Kept as decimal digits so counting never overflows.
    QString m_digits;
};

// The first position of each folded key among the texts added so far;
// a key seen again keeps its earlier position.
class FirstByFoldedText
{
public:
    void add(QStringView text, qsizetype position);
    std::optional<qsizetype> find(QStringView text) const;

private:
    QHash<QString, qsizetype> m_first;
};

} // namespace ImportSupport
