#pragma once

#include "CrosswindleKit/CrosswindleFeed.h"

#include <QByteArray>
#include <QLatin1String>
#include <QSet>
#include <QString>

// Turns feed bytes into a trusted feed: a size limit, strict decoding, then
// every field of every entry. The first broken rule ends it with a
// CrosswindleError; nothing is repaired or partly accepted.
namespace CrosswindleValidator {

// The hosts entry links may point to (lower case): the maker's site, the
// App Store's web host, and the domain of the maker's storefront, whose
// sub-domains pass too.
inline constexpr QLatin1String makerSiteHost{"quillmarsh.app"};
inline constexpr QLatin1String appStoreHost{"apps.apple.com"};
inline constexpr QLatin1String storefrontDomain{"quillmarsh.store"};

inline constexpr qint64 supportedSchema = 1;
inline constexpr int maxApps = 60;
inline constexpr qsizetype maxBytes = 262144;
// The thirteen accepted tint names.
const QSet<QString>& tints();

CrosswindleFeed decode(const QByteArray& bytes);
void validate(const CrosswindleFeed& feed);

// Not empty, not starting with '-', at most 60 characters of a-z, 0-9, '-'.
bool isSlug(const QString& text);
// At most `limit` characters, not blank, and no line or paragraph
// separator, control, format, surrogate, private-use or unassigned scalar.
bool isText(const QString& text, int limit);
// A plain https address on the maker's site, the App Store or the storefront.
bool isAllowedURL(const QString& text);

// Whether a (lower-case) host is one of the three kinds links may use.
bool isAllowedHost(const QString& host);
// Whether a (lower-case) host is the maker's site, with or without "www.".
bool isMakerSiteHost(const QString& host);
// The check made again right before a link is opened: https on an allowed
// host, no user, password or port.
bool isSafeToOpen(const QUrl& address);

// User-perceived characters, as the rules count them.
qsizetype characterCount(const QString& text);

} // namespace CrosswindleValidator
