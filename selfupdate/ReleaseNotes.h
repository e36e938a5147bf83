#pragma once

#include <QString>

#include <optional>

// Release notes as plain text: they are never shown as HTML, so a feed can
// neither load remote content nor style its way into the window.
namespace ReleaseNotes {

// The description with its tags turned into lines and bullets and its
// character references decoded. A format other than "html" (in any letter
// case) is plain text, only trimmed. Control characters other than line
// feed and tab are dropped, and CR LF or a lone CR count as a line feed.
QString plainText(const std::optional<QString>& description, const std::optional<QString>& format);

// The text without its script and style elements, content and all: what
// replacing "(?is)<(script|style)[^>]*>.*?</\1>" with nothing leaves, in
// time linear in the text where the pattern would take its square.
QString withoutScripts(const QString& html);

// The thirteen named references, decimal and hexadecimal ones naming a
// Unicode scalar value, and "&amp;" last, so a doubly escaped reference is
// decoded once.
QString decodeEntities(const QString& text);

} // namespace ReleaseNotes
