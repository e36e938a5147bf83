#include "selfupdate/ReleaseNotes.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace ReleaseNotes {

namespace {

// CR LF and lone CR become LF; other C0 controls (from the feed or from a
// numeric reference such as "&#0;") go.
QString withoutControls(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\n' && c != u'\t'; });
    return text;
}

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

QString plainText(const std::optional<QString>& description, const std::optional<QString>& format)
{
    if (!description || description->isEmpty())
        return {};
    if (format && format->toLower() != QLatin1String("html"))
        return withoutControls(*description).trimmed();

    static const std::pair<QRegularExpression, QString> tags[] = {
        {QRegularExpression(QStringLiteral("(?i)<!\\[CDATA\\[|\\]\\]>")), QString()},
        {QRegularExpression(QStringLiteral("(?is)<(script|style)[^>]*>.*?</\\1>")), QString()},
        {QRegularExpression(QStringLiteral("(?i)<li[^>]*>")), QStringLiteral("\n\u2022 ")},
        {QRegularExpression(QStringLiteral("(?i)<br\\s*/?>")), QStringLiteral("\n")},
        {QRegularExpression(QStringLiteral("(?i)</(p|li|ul|ol|h[1-6]|div)>")), QStringLiteral("\n")},
        {QRegularExpression(QStringLiteral("(?i)<(p|h[1-6]|div)[^>]*>")), QStringLiteral("\n")},
        {QRegularExpression(QStringLiteral("<[^>]+>")), QString()},
    };
    static const QRegularExpression spaces(QStringLiteral("[ \\t\\x{00A0}]+"));

    QString text = *description;
    for (const auto& [pattern, replacement] : tags)
        text.replace(pattern, replacement);
    text = withoutControls(decodeEntities(text));

    QStringList lines;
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

    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9A-Fa-f]+);"));
    QString result;
    qsizetype copied = 0;
    for (auto matches = numeric.globalMatch(decoded); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(decoded).mid(copied, match.capturedStart() - copied);
        bool read = false;
        const uint value = match.captured(2).toUInt(&read, match.captured(1) == QLatin1String("x") ? 16 : 10);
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
