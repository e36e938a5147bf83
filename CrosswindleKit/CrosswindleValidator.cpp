/*
 * Decides whether feed bytes and links are acceptable, by testing text scalar by scalar and by
 * counting user-perceived characters with ICU. decode() checks the size, parses, then hands the
 * feed to validate(), which checks schema and entry count before running validateEntry() over the
 * entries with one shared set of ids. The text rules pair a length from characterCount() with an
 * alphabet test through everyScalar(). Link rules end in isPlainHost() and isAllowedHost(), both
 * for feed text and for a QUrl about to be opened. The ICU iterator is kept per thread and given
 * new text on each use.
 */
#include "CrosswindleKit/CrosswindleValidator.h"

#include "CrosswindleKit/CrosswindleURL.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace CrosswindleValidator {

namespace {

// The scalars of a text; an unpaired surrogate stands for itself.
template <typename Test>
bool everyScalar(const QString& text, Test test)
{
    // Empty text runs no test and passes, so callers that need content must check the length
    // themselves.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t scalar = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Both halves are consumed together, so U+1F600 is tested once as 0x1F600 and not as
            // two surrogates, which isForbidden() would refuse.
            scalar = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!test(scalar))
            return false;
    }
    return true;
}

bool isLowerAlnum(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool isAsciiAlnum(char32_t c) { return isLowerAlnum(c) || (c >= 'A' && c <= 'Z'); }

bool isForbidden(char32_t scalar)
{
    // Sorts by Unicode general category. Tab and newline count as controls here, and U+200D as a
    // format character, so an emoji sequence joined with it is refused.
    switch (u_charType(UChar32(scalar))) {
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
        return true;
    default:
        return false;
    }
}

bool isSpaceOrTab(char32_t c) { return c == '\t' || u_charType(UChar32(c)) == U_SPACE_SEPARATOR; }

// Nothing left once spaces and tabs are trimmed from both ends.
bool isBlank(const QString& text) { return everyScalar(text, isSpaceOrTab); }

bool hasLength(const QString& text, qsizetype least, qsizetype most)
{
    const qsizetype n = characterCount(text);
    return n >= least && n <= most;
}

bool isBundleIdentifier(const QString& text)
{
    return hasLength(text, 1, 100)
        && everyScalar(text, [](char32_t c) { return isAsciiAlnum(c) || c == '.' || c == '-'; });
}

bool isSymbolName(const QString& text)
{
    return hasLength(text, 1, 60) && everyScalar(text, [](char32_t c) { return isLowerAlnum(c) || c == '.'; });
}

bool isLanguageCode(const QString& text)
{
    return characterCount(text) == 2 && everyScalar(text, [](char32_t c) { return c >= 'a' && c <= 'z'; });
}

// A host of lower-case letters, digits, '-' and '.' with no empty label.
bool isPlainHost(const QString& host)
{
    if (!everyScalar(host, [](char32_t c) { return isLowerAlnum(c) || c == '-' || c == '.'; }))
        return false;
    // Splitting keeps empty parts, so "a..b", a trailing dot and an empty host each yield an empty
    // label and are refused.
    for (QStringView label : QStringView(host).split(u'.'))
        if (label.isEmpty())
            return false;
    return true;
}

QString leadingCharacters(const QString& text, qsizetype limit);

[[noreturn]] void refuse(const QString& message) { throw CrosswindleError::invalid(message); }

void validateEntry(const CrosswindleEntry& entry, QSet<QString>& seenIDs)
{
    const QString& id = entry.id;
    // The id comes first because later messages quote it. Until it has passed, only its first 60
    // characters go into the message.
    if (!isSlug(id))
        refuse(QStringLiteral("id ") + leadingCharacters(id, 60));
    if (seenIDs.contains(id))
        refuse(QStringLiteral("duplicate id ") + id);
    seenIDs.insert(id);
    if (entry.bundleId && !isBundleIdentifier(*entry.bundleId))
        refuse(QStringLiteral("bundleId of ") + id);
    if (!isText(entry.name, 40))
        refuse(QStringLiteral("name of ") + id);
    if (!isText(entry.detail, 120))
        refuse(QStringLiteral("detail of ") + id);
    if (!isSymbolName(entry.symbol))
        refuse(QStringLiteral("symbol of ") + id);
    if (!tints().contains(entry.tint))
        refuse(QStringLiteral("tint of ") + id);
    if (!isAllowedURL(entry.url))
        refuse(QStringLiteral("url of ") + id);
    if (!entry.localized)
        return;
    for (const auto& [code, texts] : *entry.localized) {
        if (!isLanguageCode(code))
            refuse(QStringLiteral("language of ") + id);
        if (texts.name && !isText(*texts.name, 40))
            refuse(code + QStringLiteral(" name of ") + id);
        if (texts.detail && !isText(*texts.detail, 120))
            refuse(code + QStringLiteral(" detail of ") + id);
    }
}

} // namespace

const QSet<QString>& tints()
{
    static const QSet<QString> names{"red",  "orange", "yellow", "green", "mint",  "teal", "cyan",
                                     "blue", "indigo", "purple", "pink",  "brown", "gray"};
    return names;
}

namespace {

// One character iterator per thread, reused: making one is costly. Null
// when ICU has none.
icu::BreakIterator* characterIterator()
{
    // An iterator holds its text and position, so threads cannot share one. The root locale keeps
    // counts independent of the user's settings, and a failed creation is remembered as null for
    // the thread.
    thread_local std::unique_ptr<icu::BreakIterator> characters = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> iterator(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_FAILURE(status) ? nullptr : std::move(iterator);
    }();
    return characters.get();
}

// The UTF-16 length of the text's first `limit` characters (all of them
// when it has fewer); with `count`, how many characters the text has.
qsizetype characterSpan(const QString& text, qsizetype limit, qsizetype* count)
{
    icu::BreakIterator* characters = characterIterator();
    // Without an iterator, UTF-16 units stand in for characters. There are never fewer units than
    // characters, so a maximum length is not loosened.
    if (!characters) {
        if (count)
            *count = text.size();
        return std::min(limit, text.size());
    }
    const icu::UnicodeString alias(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    characters->setText(alias);
    qsizetype seen = 0;
    qsizetype span = 0;
    // next() gives the end offset of each character. For "e", U+0301, "x" with limit 1 the offsets
    // are 2 and 3: the first sets span to 2, the second stops the loop, or is merely counted when
    // count is given.
    for (int32_t at = characters->next(); at != icu::BreakIterator::DONE; at = characters->next()) {
        if (seen++ < limit)
            span = at;
        else if (!count)
            break;
    }
    // The iterator must not keep the alias past this call.
    characters->setText(icu::UnicodeString());
    if (count)
        *count = seen;
    return span;
}

// The text's first `limit` characters, never a part of one.
QString leadingCharacters(const QString& text, qsizetype limit)
{
    return text.left(characterSpan(text, limit, nullptr));
}

} // namespace

qsizetype characterCount(const QString& text)
{
    qsizetype count = 0;
    characterSpan(text, 0, &count);
    return count;
}

bool isSlug(const QString& text)
{
    return !text.isEmpty() && text.front() != u'-' && characterCount(text) <= 60
        && everyScalar(text, [](char32_t c) { return isLowerAlnum(c) || c == '-'; });
}

bool isText(const QString& text, int limit)
{
    // Empty text counts as blank, so it is refused too. A tab between words gets past the blank
    // test but is then refused as a control.
    return characterCount(text) <= limit && !isBlank(text) && everyScalar(text, [](char32_t c) { return !isForbidden(c); });
}

bool isMakerSiteHost(const QString& host)
{
    return host == makerSiteHost || host == QStringLiteral("www.") + makerSiteHost;
}

bool isAllowedHost(const QString& host)
{
    // The leading dot makes the match fall on a label boundary: "shop.quillmarsh.store" passes,
    // "myquillmarsh.store" does not. The size test refuses the ending alone, with nothing before
    // the dot.
    const QString storefrontEnding = u'.' + QString(storefrontDomain);
    return isMakerSiteHost(host) || host == appStoreHost || host == storefrontDomain
        || (host.endsWith(storefrontEnding) && host.size() > storefrontEnding.size());
}

bool isAllowedURL(const QString& text)
{
    if (characterCount(text) > 200 || text.contains(u'?') || text.contains(u'#'))
        return false;
    if (!everyScalar(text, [](char32_t c) { return c >= 0x20 && !u_hasBinaryProperty(UChar32(c), UCHAR_WHITE_SPACE); }))
        return false;
    const auto url = CrosswindleURL::parse(text);
    if (!url || url->scheme != QLatin1String("https"))
        return false;
    const auto host = url->lowerHost();
    if (!host)
        return false;
    if (url->user || url->password || url->port || url->query || url->fragment)
        return false;
    // Beyond the plain rules: nothing but a dotted name of plain labels, so
    // no '@', ':' or escape can make the host read differently elsewhere.
    return isPlainHost(*host) && isAllowedHost(*host);
}

bool isSafeToOpen(const QUrl& address)
{
    if (!address.isValid() || address.scheme() != QLatin1String("https"))
        return false;
    // port() is -1 when the address names none. Query and fragment are left alone here, unlike in
    // isAllowedURL(), so an address with campaign parameters can pass.
    if (!address.userInfo().isEmpty() || address.port() != -1)
        return false;
    // The encoded form turns a non-ASCII host into ASCII "xn--" labels, which then face the same
    // list of hosts.
    const QString host = address.host(QUrl::FullyEncoded).toLower();
    return isPlainHost(host) && isAllowedHost(host);
}

void validate(const CrosswindleFeed& feed)
{
    if (feed.schema != supportedSchema)
        throw CrosswindleError::schema(feed.schema);
    const qint64 count = qint64(feed.apps.size());
    if (count < 1 || count > maxApps)
        throw CrosswindleError::count(count);
    QSet<QString> seenIDs;
    for (const CrosswindleEntry& entry : feed.apps)
        validateEntry(entry, seenIDs);
}

CrosswindleFeed decode(const QByteArray& bytes)
{
    // Measured before parsing so that oversized input costs no decoding; exactly 262144 bytes
    // still passes.
    if (bytes.size() > maxBytes)
        throw CrosswindleError::tooLarge();
    CrosswindleFeed feed = CrosswindleFeed::fromJson(bytes);
    validate(feed);
    return feed;
}

} // namespace CrosswindleValidator
