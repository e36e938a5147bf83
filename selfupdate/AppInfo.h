#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// What an application says about itself: names, version, identifier,
// languages and where its updates come from. The application fills it once
// from its build settings; every value may be missing, so callers can tell
// "no display name" apart from "the name".
struct AppInfo
{
    struct Names
    {
        std::optional<QString> displayName;
        std::optional<QString> name;
        bool operator==(const Names&) const = default;
    };

    Names names;
    // The names in the user's language, when the application has them.
    std::optional<Names> localizedNames;
    std::optional<QString> shortVersion;
    // Reverse-DNS, as the desktop names the application's entry.
    std::optional<QString> identifier;
    // The languages the application is translated into ("en", "es", "Base").
    QStringList localizations;
    // An installed application rather than a command-line tool.
    bool isAppBundle = false;
    // Self-update: the https feed and the base64 Ed25519 public key that
    // signs every update. Without a key the build does not update itself.
    std::optional<QUrl> updateFeedURL;
    std::optional<QByteArray> updatePublicKey;

    bool operator==(const AppInfo&) const = default;

    // The display name, else the name, each in the user's language where
    // the application has one; none when it has neither.
    std::optional<QString> displayNameOrName() const;

    // The application's localizations ordered by the user's languages
    // (`userLanguages`, most wanted first): those the user reads, in the
    // user's order, else the first localization.
    QStringList preferredLocalizations(const QStringList& userLanguages) const;

    // The language part of a locale identifier ("es-MX" → "es"); the
    // identifier itself when it names no language.
    static QString languageCode(const QString& identifier);

    // The running application's information, as it set it at start.
    static const AppInfo& main();
    static void setMain(AppInfo info);
};
