#include "QuillmarshKit/files/CSV.h"

#include "QuillmarshKit/ledger/Text.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <locale.h> // newlocale
#include <stdlib.h> // strtod_l

const char* CSVLimitError::what() const noexcept
{
    switch (m_case) {
    case Case::tooManyColumns: return "CSVLimitError::tooManyColumns";
    case Case::tooManyCells: return "CSVLimitError::tooManyCells";
    case Case::tooLarge: return "CSVLimitError::tooLarge";
    case Case::tooManyRows: return "CSVLimitError::tooManyRows";
    }
    return "CSVLimitError";
}

namespace CSV {

namespace {

constexpr char16_t unassigned = 0xFFFF;

// Windows code page 1252. Its five unassigned bytes fail here, although the
// platform converters pass them through as C1 controls; otherwise a file in
// ISO 8859-1 with such a byte would never reach that encoding.
constexpr std::array<char16_t, 256> windows1252Table = [] {
    constexpr char16_t row80[32] = {
        0x20AC, unassigned, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, unassigned, 0x017D, unassigned,
        unassigned, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, unassigned, 0x017E, 0x0178,
    };
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<char16_t>(byte);
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = row80[i];
    return table;
}();

std::optional<QString> windows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char byte : bytes) {
        const char16_t c = windows1252Table[static_cast<unsigned char>(byte)];
        if (c == unassigned)
            return std::nullopt;
        *out++ = QChar(c);
    }
    return text;
}

const QStringView quote = u"\"";
const QStringView lf = u"\n";

bool isBlank(QStringView character)
{
    return character.size() == 1 && Text::isSpaceOrTab(character[0].unicode());
}

bool isRowEnd(QStringView character)
{
    return character == u"\r\n" || character == lf || character == u"\r";
}

bool isNewline(QStringView character)
{
    if (character == u"\r\n")
        return true;
    if (character.size() != 1)
        return false;
    switch (character[0].unicode()) {
    case u'\n': case u'\v': case u'\f': case u'\r': case u'\u0085': case u'\u2028': case u'\u2029':
        return true;
    default:
        return false;
    }
}

// The field being read, with the bounds of its text between leading and
// trailing blanks kept as characters are appended.
struct Field
{
    QString text;
    qsizetype contentBegin = 0;
    qsizetype contentEnd = 0;
    bool hasContent = false;

    void append(QStringView character)
    {
        text += character;
        if (!isBlank(character)) {
            if (!hasContent)
                contentBegin = text.size() - character.size();
            hasContent = true;
            contentEnd = text.size();
        }
    }
    QString trimmed() const { return hasContent ? text.sliced(contentBegin, contentEnd - contentBegin) : QString(); }
    void clear() { *this = Field(); }
};

// Read by strtod under the C locale, never the process locale (which the
// application object sets from the environment).
bool isNumber(QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return false;
    switch (bytes[0]) {
    case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
        return false; // strtod would skip them
    default:
        break;
    }
    static const locale_t posix = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (!posix)
        return false;
    char* end = nullptr;
    strtod_l(bytes.constData(), &end, posix);
    // A NUL inside the text stops strtod early, so compare with the length.
    return end == bytes.constData() + bytes.size();
}

// The guard looks at the first character as a whole: a CR LF pair is not a CR.
QString guarded(QStringView text, std::initializer_list<QStringView> triggers)
{
    const QStringView first = Text::firstGrapheme(text);
    for (QStringView trigger : triggers)
        if (first == trigger)
            return isNumber(text) ? text.toString() : QStringLiteral("'").append(text);
    return text.toString();
}

} // namespace

std::optional<QString> decode(QByteArrayView bytes)
{
    // The default decoder drops a leading byte-order mark; parse must see it.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    if (auto text1252 = windows1252(bytes))
        return text1252;
    return QString::fromLatin1(bytes.data(), bytes.size());
}

QChar detectDelimiter(QStringView text)
{
    Text::Graphemes graphemes(text);
    bool lineHasCharacters = false;
    bool tab = false;
    qsizetype semicolons = 0;
    qsizetype commas = 0;
    while (!graphemes.atEnd()) {
        const QStringView c = graphemes.next();
        if (isNewline(c)) {
            if (lineHasCharacters)
                break;
            continue;
        }
        lineHasCharacters = true;
        if (c == u"\t")
            tab = true;
        else if (Text::canonicallyEqual(c, u";"))
            ++semicolons;
        else if (c == u",")
            ++commas;
    }
    if (tab)
        return u'\t';
    return semicolons > commas ? u';' : u',';
}

QList<QStringList> parse(QStringView input, const std::optional<QString>& givenDelimiter, const Limits& limits)
{
    if (input.size() > limits.characters)
        throw CSVLimitError(CSVLimitError::Case::tooLarge, limits.characters);
    QStringView text = input;
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);
    const QString delimiter = givenDelimiter ? *givenDelimiter : QString(detectDelimiter(text));

    QList<QStringList> rows;
    QStringList row;
    Field field;
    bool inQuotes = false;
    bool quoted = false;

    qsizetype cells = 0; // in the finished rows
    auto endField = [&] {
        if (row.size() == limits.columns)
            throw CSVLimitError(CSVLimitError::Case::tooManyColumns, limits.columns);
        row.append(quoted ? field.text : field.trimmed());
        field.clear();
        quoted = false;
    };
    auto endRow = [&] {
        if (!(row.size() == 1 && row.front().isEmpty())) {
            cells += row.size();
            if (cells > limits.cells)
                throw CSVLimitError(CSVLimitError::Case::tooManyCells, limits.cells);
            if (rows.size() == limits.rows)
                throw CSVLimitError(CSVLimitError::Case::tooManyRows, limits.rows);
            rows.append(row);
        }
        row = QStringList();
    };

    // The text's characters, then one LF, then an empty view.
    Text::Graphemes graphemes(text);
    bool lfGiven = false;
    auto fetch = [&]() -> QStringView {
        if (!graphemes.atEnd())
            return graphemes.next();
        if (!lfGiven) {
            lfGiven = true;
            return lf;
        }
        return {};
    };

    for (QStringView c = fetch(); !c.isEmpty();) {
        QStringView next = fetch();
        if (inQuotes) {
            if (c == quote) {
                if (next == quote) {
                    field.append(quote);
                    next = fetch();
                } else {
                    inQuotes = false;
                }
            } else {
                field.append(c);
            }
        } else if (c == quote && !field.hasContent) {
            field.clear(); // blanks before the opening quote are dropped
            inQuotes = true;
            quoted = true;
        } else if (Text::canonicallyEqual(c, delimiter)) {
            endField();
        } else if (isRowEnd(c)) {
            endField();
            endRow();
        } else {
            field.append(c);
        }
        c = next;
    }
    // Only a quoted section left open after the first field leaves a row behind.
    if (!row.isEmpty()) {
        endField();
        endRow();
    }
    return rows;
}

QString escape(QStringView cell)
{
    QString text = guarded(cell, {u"=", u"+", u"-", u"@", u"\t", u"\r"});
    const bool needsQuotes = text.contains(u',') || text.contains(u'"') || text.contains(u'\n')
        || text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!needsQuotes)
        return text;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

QString commaLine(const QStringList& cells)
{
    QStringList escaped;
    escaped.reserve(cells.size());
    for (const QString& cell : cells)
        escaped.append(escape(cell));
    return escaped.join(u',');
}

QString tabLine(const QStringList& cells)
{
    QStringList written;
    written.reserve(cells.size());
    for (const QString& cell : cells) {
        QString flat = cell;
        flat.replace(u'\t', u' ').replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
        written.append(guarded(flat, {u"=", u"+", u"-", u"@"}));
    }
    return written.join(u'\t');
}

} // namespace CSV
