/*
 * Turns a feed's HTML description into trimmed lines of plain text through stages whose order
 * matters. CDATA markers go first, then script and style elements with their content, then the
 * remaining tags, and only then are character references decoded. Because of that order,
 * "&lt;b&gt;" ends as the visible text "<b>" and is not removed as a tag. Control characters are
 * dropped after decoding, since a reference can produce one.
 */
#include "selfupdate/ReleaseNotes.h"

#include <QRegularExpression>
#include <QStringList>

#include <iterator>
#include <string_view>
#include <utility>

namespace ReleaseNotes {

namespace {

// CR LF and lone CR become LF; other C0 controls (from the feed or from a
// numeric reference such as "&#0;") go.
QString withoutControls(QString text)
{
    // The pair goes first: replacing lone CR first would turn each CR LF into two line feeds.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\n' && c != u'\t'; });
    return text;
}

// The name at `at`, ignoring case as the pattern does: folded, so that "ſ"
// (long s) counts as "s".
bool namesAt(QStringView text, qsizetype at, QStringView name)
{
    // The name must be passed already case-folded, as only the text is folded here. A name that
    // would run past the end is no match.
    if (at + name.size() > text.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (text[at + i].toCaseFolded() != name[i])
            return false;
    return true;
}

// The first place at or after `from` where `found` holds, remembered: the
// questions come in increasing order, so each stretch of text is searched once.
class NextPlace
{
public:
    template <typename Found>
    qsizetype at(QStringView text, qsizetype from, Found found)
    {
        // A remembered place still answers as long as it is not before the new start: after a find
        // at 40, a question from 12 returns 40, and one from 41 searches on. A remembered -1 holds
        // for every later start. One object must therefore keep to one text and one condition.
        if (m_searched && (m_place < 0 || m_place >= from))
            return m_place;
        m_searched = true;
        for (qsizetype i = from; i < text.size(); ++i)
            if (found(i)) {
                m_place = i;
                return i;
            }
        m_place = -1;
        return -1;
    }

private:
    bool m_searched = false;
    qsizetype m_place = -1;
};

bool isLineSpace(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QString trimmedLine(const QString& line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isLineSpace(line[start]))
        ++start;
    while (end > start && isLineSpace(line[end - 1]))
        --end;
    return line.mid(start, end - start);
}

} // namespace

// At each "<" the names are tried; on a match everything up to the end of the closing tag is left
// out, otherwise the scan moves on by one character. In "a<style>b</style>c" the opening tag ends
// at 7 and the closing one starts at 9, so the cut ends at 9 + 3 + 5 = 17 and "ac" remains.
QString withoutScripts(const QString& html)
{
    const QStringView text(html);
    static constexpr std::u16string_view names[] = {u"script", u"style"};
    NextPlace tagEnd;
    NextPlace closers[std::size(names)];
    QString kept;
    // End of the last stretch removed; text from here on has not been copied to the result yet.
    qsizetype copied = 0;
    qsizetype at = 0;
    while ((at = text.indexOf(u'<', at)) >= 0) {
        qsizetype end = -1;
        for (std::size_t n = 0; n < std::size(names) && end < 0; ++n) {
            const QStringView name(names[n].data(), qsizetype(names[n].size()));
            if (!namesAt(text, at + 1, name))
                continue;
            // [^>]*> stops at the first ">"; then .*? at the first closing tag.
            const qsizetype open = tagEnd.at(text, at + 1 + name.size(), [&](qsizetype i) { return text[i] == u'>'; });
            // With no ">" left in the text, no other name could complete its opening tag either.
            if (open < 0)
                break;
            // Each name has its own memory because each looks for a different closing tag. An
            // element that is not closed has no end here and stays in the text.
            const qsizetype close = closers[n].at(text, open + 1, [&](qsizetype i) {
                return text[i] == u'<' && i + 1 < text.size() && text[i + 1] == u'/' && namesAt(text, i + 2, name)
                    && i + 2 + name.size() < text.size() && text[i + 2 + name.size()] == u'>';
            });
            if (close >= 0)
                end = close + 3 + name.size();
        }
        if (end < 0) {
            ++at;
            continue;
        }
        kept.append(text.mid(copied, at - copied));
        copied = at = end;
    }
    if (copied == 0)
        return html;
    return kept.append(text.mid(copied));
}

QString plainText(const std::optional<QString>& description, const std::optional<QString>& format)
{
    if (!description || description->isEmpty())
        return {};
    // A missing format counts as HTML; only a format that names something else takes this short
    // way.
    if (format && format->toLower() != QLatin1String("html"))
        return withoutControls(*description).trimmed();

    // Only the markers go and the content stays. Left in place, "<![CDATA[Fixed <b>" would match
    // the general tag pattern and the word would be lost with it.
    static const QRegularExpression cdata(QStringLiteral("(?i)<!\\[CDATA\\[|\\]\\]>"));
    // Script and style elements go next, by withoutScripts; then these.
    static const std::pair<QRegularExpression, QString> tags[] = {
        {QRegularExpression(QStringLiteral("(?i)<li[^>]*>")), QStringLiteral("\n\u2022 ")},
        {QRegularExpression(QStringLiteral("(?i)<br\\s*/?>")), QStringLiteral("\n")},
        {QRegularExpression(QStringLiteral("(?i)</(p|li|ul|ol|h[1-6]|div)>")), QStringLiteral("\n")},
        {QRegularExpression(QStringLiteral("(?i)<(p|h[1-6]|div)[^>]*>")), QStringLiteral("\n")},
        {QRegularExpression(QStringLiteral("<[^>]+>")), QString()},
    };
    static const QRegularExpression spaces(QStringLiteral("[ \\t\\x{00A0}]+"));

    QString text = *description;
    text.replace(cdata, QString());
    text = withoutScripts(text);
    // The order of the table counts: its last pattern matches any tag, so the ones that leave a
    // line break or bullet must run before it.
    for (const auto& [pattern, replacement] : tags)
        text.replace(pattern, replacement);
    text = withoutControls(decodeEntities(text));

    QStringList lines;
    // Adjacent block tags leave empty lines, which are dropped here: "<p>A</p><p>B</p>" ends as
    // "A" and "B" on two lines with none between.
    for (QString line : text.split(u'\n')) {
        line = trimmedLine(line.replace(spaces, QStringLiteral(" ")));
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(u'\n');
}

QString decodeEntities(const QString& text)
{
    static const std::pair<QLatin1String, QString> named[] = {
        {QLatin1String("&quot;"), QStringLiteral("\"")},      {QLatin1String("&apos;"), QStringLiteral("'")},
        {QLatin1String("&#39;"), QStringLiteral("'")},        {QLatin1String("&lt;"), QStringLiteral("<")},
        {QLatin1String("&gt;"), QStringLiteral(">")},         {QLatin1String("&nbsp;"), QStringLiteral(" ")},
        {QLatin1String("&ndash;"), QStringLiteral("\u2013")}, {QLatin1String("&mdash;"), QStringLiteral("\u2014")},
        {QLatin1String("&hellip;"), QStringLiteral("\u2026")}, {QLatin1String("&rsquo;"), QStringLiteral("\u2019")},
        {QLatin1String("&lsquo;"), QStringLiteral("\u2018")}, {QLatin1String("&rdquo;"), QStringLiteral("\u201D")},
        {QLatin1String("&ldquo;"), QStringLiteral("\u201C")},
    };
    QString decoded = text;
    for (const auto& [reference, character] : named)
        decoded.replace(reference, character);

    // The pattern takes hexadecimal digits even without the "x", but "&#1F;" then fails to parse
    // as decimal and is kept as written.
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9A-Fa-f]+);"));
    QString result;
    qsizetype copied = 0;
    for (auto matches = numeric.globalMatch(decoded); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(decoded).mid(copied, match.capturedStart() - copied);
        bool read = false;
        const uint value = match.captured(2).toUInt(&read, match.captured(1) == QLatin1String("x") ? 16 : 10);
        // Surrogates and values above 0x10FFFF are no characters, so such a reference stays in the
        // text unchanged.
        if (read && value < 0x110000 && (value < 0xD800 || value > 0xDFFF)) {
            const char32_t character = value;
            result += QString::fromUcs4(&character, 1);
        } else {
            result += match.captured(0);
        }
        copied = match.capturedEnd();
    }
    result += QStringView(decoded).mid(copied);
    return result.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

} // namespace ReleaseNotes
