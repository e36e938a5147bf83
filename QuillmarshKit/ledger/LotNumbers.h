#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <concepts>
#include <optional>
#include <utility>
#include <vector>

// Lot numbers are free text ("27A", "Lot 27", "#027"). These functions give
// that text its meaning: a matching key, a number with a suffix, the lot-number
// order, and the numbers handed out for new, inserted and renumbered lots.
// The stored lot number itself is never changed here.
namespace LotNumbers {

// The key two lot numbers are matched by: "Lot 27", "27" and "027" all give "27".
QString normalize(QStringView lotNumber);

// The number read from the key's leading ASCII digits (at most nine count)
// and the rest of the key after the whole digit run.
struct Parsed
{
    std::optional<int> number;
    QString suffix;

    bool operator==(const Parsed&) const = default;
};

Parsed parse(QStringView lotNumber);

// Numbered before unnumbered, then by number, then by suffix in file-browser
// order for the locale, then by the text as entered in code point order after
// canonical composition. A strict weak order: the same text never precedes itself.
bool precedes(QStringView a, QStringView b, const QLocale& locale);

// The order in which the given lot numbers stand in lot-number order; equal
// ones keep their input order. Each number is read once, so this is the way
// to sort many lots.
std::vector<qsizetype> sortedOrder(const QList<QStringView>& lotNumbers, const QLocale& locale);

// Sorts lots (anything with a text `lotNumber`) into lot-number order, stably.
template <typename Lots>
    requires requires(const Lots& lots) {
        { lots[0].lotNumber } -> std::convertible_to<QStringView>;
    }
void sortLots(Lots& lots, const QLocale& locale)
{
    QList<QStringView> numbers;
    numbers.reserve(qsizetype(lots.size()));
    for (const auto& lot : std::as_const(lots))
        numbers.append(QStringView(lot.lotNumber));
    const std::vector<qsizetype> order = sortedOrder(numbers, locale);
    Lots sorted;
    sorted.reserve(lots.size());
    for (qsizetype index : order)
        sorted.push_back(std::move(lots[index]));
    lots = std::move(sorted);
}

// One more than the highest number among the existing lot numbers (suffixes
// ignored), or the start number when none has a number.
QString next(const QStringList& existing, qint64 start);

// A free number for a lot inserted after the base: 27 gives 27A, then 27B …,
// after 27Z comes 27Z2; an unnumbered base A gives … Taken are the
// keys of the existing numbers, which should include the base.
QString insertAfter(QStringView base, const QStringList& existing);

// count numbers: prefix + start, prefix + start + step, … (a step below 1 counts as 1).
QStringList sequence(qint64 count, qint64 start, qint64 step, const QString& prefix);

// Letters, digits, "-" and "_" kept; every other character becomes "-"; "lot" when nothing is left.
QString fileSafe(QStringView lotNumber);

// The second occurrence of every key that occurs more than once, in the order
// of those second occurrences; empty keys never count.
QStringList duplicates(const QStringList& lotNumbers);

} // namespace LotNumbers
