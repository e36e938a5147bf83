#pragma once

#include "selfupdate/FeedItem.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <stdexcept>

// Thrown for a feed this version does not read; the message names the rule.
class UpdateFeedError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The update feed: one JSON object, read strictly so that nothing in it is
// guessed at.
//
//   {"schema": 1,
//    "item": {"version": "1.2.0", "displayVersion": "1.2",
//             "critical": false, "informationOnly": false,
//             "description": "<p>…</p>", "descriptionFormat": "html",
//             "releaseNotesURL": "https://…", "fullReleaseNotesURL": "https://…",
//             "downloadPage": "https://…",
//             "artifact": {"url": "https://…", "length": 123,
//                          "sha256": "<64 hex digits>", "signature": "<base64>"}}}
//
// Every key not shown is refused, as is a repeated key, null, a value of
// another type, a byte-order mark or a document over `maxBytes`. Integers
// may be written as 1.0 but not as 1.5. Links are https only.
namespace UpdateFeed {

inline constexpr qint64 maxBytes = 1024 * 1024;
// Longer descriptions would cost the plain-text conversion too much.
inline constexpr qsizetype maxDescriptionLength = 256 * 1024;
inline constexpr int schema = 1;

FeedItem read(const QByteArray& bytes);

// Dotted decimal numbers, at most six parts of at most nine digits.
bool isVersion(const QString& text);
// Negative, zero or positive as `a` is older than, equal to or newer than `b`
// ("1.10" is newer than "1.9"; "1.2" equals "1.2.0"). Both must be versions.
int compareVersions(const QString& a, const QString& b);

// An absolute https address with a plain host name or address, no user
// name or password, written in ASCII without spaces or backslashes.
bool isSafeLink(const QUrl& url);
std::optional<QUrl> parseLink(const QByteArray& text);

} // namespace UpdateFeed
