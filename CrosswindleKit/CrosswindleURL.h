#pragma once

#include <QString>

#include <optional>

// An address split into scheme, user, password, host, port, path, query and
// fragment as RFC 3986 splits it. Strict: a text with a character that no
// part of an address may hold (white space, non-ASCII, a lone '%') does not
// parse, and nothing is decoded or normalised.
struct CrosswindleURL
{
    QString scheme;                  // empty for a relative reference
    bool hasAuthority = false;       // "//" followed
    std::optional<QString> user;
    std::optional<QString> password;
    std::optional<QString> host;     // present (maybe empty) with an authority
    std::optional<QString> port;     // present when the authority has ":"
    QString path;
    std::optional<QString> query;    // percent-encoded, without "?"
    std::optional<QString> fragment; // without "#"

    static std::optional<CrosswindleURL> parse(const QString& text);

    // The address the parts form, as text.
    QString toString() const;
    // The host in lower case, or nothing when it is absent or empty.
    std::optional<QString> lowerHost() const;
};
