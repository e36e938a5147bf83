#include "CrosswindleKit/CrosswindleURL.h"

namespace {

bool isAlpha(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isHex(QChar c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
bool isUnreserved(QChar c) { return isAlpha(c) || isDigit(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~'; }
bool isSubDelim(QChar c) { return QStringView(u"!$&'()*+,;=").contains(c); }

// Every character is unreserved, a sub-delimiter, one of `extra`, or part
// of a complete percent escape.
bool isMadeOf(QStringView text, QStringView extra)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%') {
            if (i + 2 >= text.size())
                return false;
            if (!isHex(text[i + 1]) || !isHex(text[i + 2]))
                return false;
            i += 2;
        } else if (!isUnreserved(c) && !isSubDelim(c) && !extra.contains(c)) {
            return false;
        }
    }
    return true;
}

bool isScheme(QStringView text)
{
    if (text.isEmpty() || !isAlpha(text.front()))
        return false;
    for (QChar c : text)
        if (!isAlpha(c) && !isDigit(c) && c != u'+' && c != u'-' && c != u'.')
            return false;
    return true;
}

// An IP literal in brackets: its inside is left to the caller's host rules,
// but it must be made of address characters.
bool isIpLiteral(QStringView host)
{
    return host.size() >= 2 && host.front() == u'[' && host.back() == u']'
        && isMadeOf(host.sliced(1, host.size() - 2), u":");
}

// Moves what follows the first `delimiter` in `rest` into `part` (a query
// or a fragment, which hold the same characters); false when it holds
// another character.
bool cutTail(QStringView& rest, QChar delimiter, std::optional<QString>& part)
{
    const qsizetype at = rest.indexOf(delimiter);
    if (at < 0)
        return true;
    const QStringView tail = rest.sliced(at + 1);
    if (!isMadeOf(tail, u":@/?"))
        return false;
    part = tail.toString();
    rest = rest.first(at);
    return true;
}

} // namespace

std::optional<CrosswindleURL> CrosswindleURL::parse(const QString& text)
{
    QStringView rest(text);
    CrosswindleURL url;

    // scheme ":" — only when the colon comes before any of "/?#".
    const qsizetype colon = rest.indexOf(u':');
    const qsizetype firstDelimiter = [&] {
        qsizetype at = rest.size();
        for (QChar d : {u'/', u'?', u'#'})
            if (const qsizetype i = rest.indexOf(d); i >= 0 && i < at)
                at = i;
        return at;
    }();
    if (colon >= 0 && colon < firstDelimiter) {
        if (!isScheme(rest.first(colon)))
            return std::nullopt;
        url.scheme = rest.first(colon).toString();
        rest = rest.sliced(colon + 1);
    }

    // The fragment first: a '?' after the '#' belongs to it.
    if (!cutTail(rest, u'#', url.fragment) || !cutTail(rest, u'?', url.query))
        return std::nullopt;

    if (rest.startsWith(u"//")) {
        url.hasAuthority = true;
        rest = rest.sliced(2);
        const qsizetype slash = rest.indexOf(u'/');
        QStringView authority = slash >= 0 ? rest.first(slash) : rest;
        rest = slash >= 0 ? rest.sliced(slash) : QStringView();

        if (const qsizetype at = authority.indexOf(u'@'); at >= 0) {
            const QStringView userInfo = authority.first(at);
            if (!isMadeOf(userInfo, u":"))
                return std::nullopt;
            const qsizetype split = userInfo.indexOf(u':');
            url.user = (split >= 0 ? userInfo.first(split) : userInfo).toString();
            if (split >= 0)
                url.password = userInfo.sliced(split + 1).toString();
            authority = authority.sliced(at + 1);
        }
        // The port follows the last colon outside an IP literal.
        const qsizetype bracket = authority.lastIndexOf(u']');
        const qsizetype portColon = authority.lastIndexOf(u':');
        if (portColon >= 0 && portColon > bracket) {
            const QStringView port = authority.sliced(portColon + 1);
            for (QChar c : port)
                if (!isDigit(c))
                    return std::nullopt;
            url.port = port.toString();
            authority = authority.first(portColon);
        }
        if (authority.startsWith(u'[') ? !isIpLiteral(authority) : !isMadeOf(authority, u""))
            return std::nullopt;
        url.host = authority.toString();
    } else if (url.scheme.isEmpty()) {
        // A relative path's first segment cannot hold a colon.
        const qsizetype slash = rest.indexOf(u'/');
        if ((slash >= 0 ? rest.first(slash) : rest).contains(u':'))
            return std::nullopt;
    }

    if (!isMadeOf(rest, u":@/"))
        return std::nullopt;
    // Without an authority a path cannot start with "//".
    if (!url.hasAuthority && rest.startsWith(u"//"))
        return std::nullopt;
    url.path = rest.toString();
    return url;
}

QString CrosswindleURL::toString() const
{
    QString text;
    if (!scheme.isEmpty())
        text += scheme + u':';
    if (hasAuthority) {
        text += u"//";
        if (user) {
            text += *user;
            if (password)
                text += u':' + *password;
            text += u'@';
        }
        text += host.value_or(QString());
        if (port)
            text += u':' + *port;
    }
    text += path;
    if (query)
        text += u'?' + *query;
    if (fragment)
        text += u'#' + *fragment;
    return text;
}

std::optional<QString> CrosswindleURL::lowerHost() const
{
    if (!host || host->isEmpty())
        return std::nullopt;
    return host->toLower();
}
