/*
 * Gives free-text lot numbers a meaning in two stages: normalize reduces the text to a key, and
 * parse splits that key into a number and a suffix. Ordering and the choice of a next number rest
 * on the parsed parts, while the tests for a free or repeated number compare keys. sequence and
 * fileSafe use neither stage. No state is kept between calls, so a change to the key rules shows
 * at once in sorting, numbering and duplicate detection alike.
 */
#include "QuillmarshKit/ledger/LotNumbers.h"

#include "QuillmarshKit/ledger/FileNameOrder.h"
#include "QuillmarshKit/ledger/Text.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace LotNumbers {

namespace {

// Whether the ASCII digit just before `end` is a character of its own, with no
// combining mark or joiner attached to it.
bool endsCharacter(QStringView text, qsizetype end)
{
    // An ASCII character after the digit cannot attach to it, so the costlier grapheme lookup is
    // needed only before non-ASCII text.
    if (end >= text.size() || text[end].unicode() < 0x80)
        return true;
    return Text::firstGrapheme(text.sliced(end - 1)).size() == 1;
}

qsizetype leadingAsciiDigits(QStringView key)
{
    qsizetype run = 0;
    while (run < key.size() && key[run] >= u'0' && key[run] <= u'9')
        ++run;
    // Only the last digit of the run can carry a mark, since each earlier one is followed by
    // another digit. A 12 whose 2 has a combining accent therefore gives a run of 1.
    if (run > 0 && !endsCharacter(key, run))
        --run;
    return run;
}

Parsed parseKey(const QString& key)
{
    const qsizetype run = leadingAsciiDigits(key);
    if (run == 0)
        return {std::nullopt, key};
    int number = 0;
    // Nine digits reach at most 999999999, which fits an int. Later digits are dropped from the
    // number but not passed to the suffix: 1234567890 gives 123456789 with an empty suffix.
    for (qsizetype i = 0; i < std::min<qsizetype>(run, 9); ++i)
        number = number * 10 + (key[i].unicode() - u'0');
    return {number, key.sliced(run)};
}

// Suffixes the collator finds equal are left to the final tie-break, so the
// order stays a strict weak order (NFC and NFD forms, ignorable characters).
int compareSuffixes(const QString& a, const QString& b, const QLocale& locale)
{
    if (a == b)
        return 0;
    // A bare number stands before the same number with a suffix, so 27 comes before 27A.
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() ? -1 : 1;
    return FileNameOrder::compare(a, b, locale);
}

QString decimal(__int128 value)
{
    if (value == 0)
        return u"0"_s;
    const bool negative = value < 0;
    // Negating after the conversion to unsigned keeps even the lowest value from overflowing.
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
    QString digits;
    while (magnitude > 0) {
        digits.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    }
    if (negative)
        digits.prepend(u'-');
    return digits;
}

} // namespace

QString normalize(QStringView lotNumber)
{
    const QString upper = Text::trimWhiteSpace(lotNumber).toString().toUpper();
    // Only the first match is removed, so a longer prefix must stand before any it begins with. If
    // LOT came first, "LOT NO. 5" would keep "NO. 5".
    static constexpr std::array<QStringView, 7> prefixes = {
        u"LOT NO.", u"LOT NO", u"LOT #", u"LOT#", u"LOT", u"NO.", u"#",
    };
    QStringView rest = upper;
    for (QStringView prefix : prefixes) {
        if (rest.startsWith(prefix)) {
            rest = Text::trimSpacesAndTabs(rest.sliced(prefix.size()));
            break;
        }
    }
    QString key;
    key.reserve(rest.size());
    for (QChar c : rest)
        if (c != u' ')
            key.append(c);

    qsizetype zeros = 0;
    while (zeros < key.size() && key[zeros] == u'0')
        ++zeros;
    if (zeros > 0 && !endsCharacter(key, zeros))
        --zeros; // the last zero carries a mark: it is not a "0" character
    // Zeros go only when a numeric character follows: 027 becomes 27, but 0, 00 and 0A stay as
    // they are.
    if (zeros > 0 && zeros < key.size() && Text::isNumeric(Text::firstCodePoint(QStringView(key).sliced(zeros))))
        key.remove(0, zeros);
    return key;
}

Parsed parse(QStringView lotNumber)
{
    return parseKey(normalize(lotNumber));
}

bool precedes(QStringView a, QStringView b, const QLocale& locale)
{
    if (a == b)
        return false;
    const Parsed pa = parse(a);
    const Parsed pb = parse(b);
    if (pa.number.has_value() != pb.number.has_value())
        return pa.number.has_value();
    if (pa.number && *pa.number != *pb.number)
        return *pa.number < *pb.number;
    if (const int order = compareSuffixes(pa.suffix, pb.suffix, locale); order != 0)
        return order < 0;
    // Reached when number and suffix tie though the texts differ, as with "27" and "Lot 027".
    return Text::composed(a).compareCodePointOrder(Text::composed(b)) < 0;
}

std::vector<qsizetype> sortedOrder(const QList<QStringView>& lotNumbers, const QLocale& locale)
{
    // The same order as precedes, with every number read once. The composed
    // text only breaks ties, so it is made only for the lots that tie.
    struct Decorated {
        qsizetype index;
        bool unnumbered;
        int number;
        bool hasSuffix;
        QByteArray suffixKey;
    };
    const auto keyBefore = [](const Decorated& a, const Decorated& b) {
        if (a.unnumbered != b.unnumbered)
            return b.unnumbered;
        if (a.number != b.number)
            return a.number < b.number;
        if (a.hasSuffix != b.hasSuffix)
            return b.hasSuffix;
        return a.suffixKey.compare(b.suffixKey) < 0;
    };
    std::vector<Decorated> items;
    items.reserve(std::size_t(lotNumbers.size()));
    for (qsizetype i = 0; i < lotNumbers.size(); ++i) {
        const Parsed parsed = parse(lotNumbers[i]);
        items.push_back({i, !parsed.number, parsed.number.value_or(0), !parsed.suffix.isEmpty(),
                         parsed.suffix.isEmpty() ? QByteArray() : FileNameOrder::sortKey(parsed.suffix, locale)});
    }
    std::stable_sort(items.begin(), items.end(), keyBefore);

    std::vector<qsizetype> order;
    order.reserve(items.size());
    for (auto run = items.begin(); run != items.end();) {
        // After the sort, ties stand side by side, so the run ends at the first item that its
        // first member strictly precedes.
        auto end = std::find_if(run + 1, items.end(), [&](const Decorated& item) { return keyBefore(*run, item); });
        if (end - run == 1) {
            order.push_back(run->index);
        } else {
            std::vector<std::pair<icu::UnicodeString, qsizetype>> tied;
            tied.reserve(std::size_t(end - run));
            for (auto it = run; it != end; ++it)
                tied.emplace_back(Text::composed(lotNumbers[it->index]), it->index);
            std::stable_sort(tied.begin(), tied.end(), [](const auto& a, const auto& b) {
                return a.first.compareCodePointOrder(b.first) < 0;
            });
            for (const auto& [text, index] : tied)
                order.push_back(index);
        }
        run = end;
    }
    return order;
}

QString next(const QStringList& existing, qint64 start)
{
    // The start value is no lower bound: with 5 present and a start of 100 the result is 6.
    std::optional<int> highest;
    for (const QString& lotNumber : existing) {
        const std::optional<int> number = parse(lotNumber).number;
        if (number && (!highest || *number > *highest))
            highest = number;
    }
    return highest ? QString::number(qint64(*highest) + 1) : QString::number(start);
}

QString insertAfter(QStringView base, const QStringList& existing)
{
    QSet<QString> taken;
    taken.reserve(existing.size());
    for (const QString& lotNumber : existing)
        taken.insert(normalize(lotNumber));
    // Candidates are compared by key, so an existing "Lot 027a" blocks 27A.
    const auto isFree = [&taken](const QString& candidate) { return !taken.contains(normalize(candidate)); };

    const Parsed parsed = parse(base);
    if (!parsed.number) {
        // Each candidate has a key of its own, so a free one is always found.
        for (qint64 n = 2;; ++n)
            if (QString candidate = base.toString() + u'-' + QString::number(n); isFree(candidate))
                return candidate;
    }
    // Built from the parsed number, so a base of "Lot 027" yields 27A, without its prefix or
    // zeros.
    const QString number = QString::number(*parsed.number);
    char16_t first = u'A';
    // The search begins after the base's own letter: 27B tries 27C first, even if 27A is free. Any
    // suffix other than a single letter A to Z starts again at A.
    if (parsed.suffix.size() == 1 && parsed.suffix[0] >= u'A' && parsed.suffix[0] <= u'Z')
        first = parsed.suffix[0] == u'Z' ? u'Z' : char16_t(parsed.suffix[0].unicode() + 1);
    for (char16_t letter = first; letter <= u'Z'; ++letter)
        if (QString candidate = number + QChar(letter); isFree(candidate))
            return candidate;
    // Each n gives a different key and the taken set is finite, so the loop ends.
    for (qint64 n = 2;; ++n)
        if (QString candidate = number + u'Z' + QString::number(n); isFree(candidate))
            return candidate;
}

QStringList sequence(qint64 count, qint64 start, qint64 step, const QString& prefix)
{
    QStringList result;
    // Three numbers from 10 in steps of 5 with prefix A give A10, A15 and A20; a count of zero or
    // less gives an empty list.
    if (count < 1)
        return result;
    step = std::max<qint64>(step, 1);
    result.reserve(count);
    // Wide arithmetic: no overflow whatever the arguments.
    for (qint64 i = 0; i < count; ++i)
        result.append(prefix + decimal(__int128(start) + __int128(i) * step));
    return result;
}

QString fileSafe(QStringView lotNumber)
{
    QString result;
    for (QStringView character : Text::graphemes(Text::trimSpacesAndTabs(lotNumber))) {
        const char32_t first = Text::firstCodePoint(character);
        // The first code point decides for the whole grapheme, so a letter keeps its combining
        // marks. "Lot #27" becomes "Lot--27", and different texts can give the same result, as
        // "27/A" and "27 A" do.
        const bool kept = character == u"-" || character == u"_" || Text::isAlphabetic(first) || Text::isNumeric(first);
        if (kept)
            result += character;
        else
            result += u'-';
    }
    return result.isEmpty() ? u"lot"_s : result;
}

QStringList duplicates(const QStringList& lotNumbers)
{
    QHash<QString, int> counts;
    QStringList result;
    for (const QString& lotNumber : lotNumbers) {
        const QString key = normalize(lotNumber);
        if (key.isEmpty())
            continue;
        // Testing for exactly 2 reports a key once however often it recurs: "27", "027", "Lot 27"
        // gives just "027", in its entered form.
        if (++counts[key] == 2)
            result.append(lotNumber);
    }
    return result;
}

} // namespace LotNumbers
