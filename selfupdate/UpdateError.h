#pragma once

#include <QString>

// Why an update step could not go on, worded for the user.
struct UpdateError
{
    enum class Kind {
        disabled,        // the build has no signing key: self-update is off
        invalidKey,      // the built-in signing key cannot be read
        invalidFeed,     // the built-in feed address is not https
        unreachable,     // no answer from the server (network, time-out, TLS, status)
        badFeed,         // the feed is not what this version reads
        noUpdate,        // the newest version is the one running
        downloadFailed,  // the download broke off or was refused
        notVerified,     // length, SHA-256 or signature do not match
        installFailed,   // the verified update could not replace the program
        notesFailed,     // the release notes could not be loaded
    };

    Kind kind = Kind::unreachable;
    QString description;

    bool operator==(const UpdateError&) const = default;

    // The error with its standard wording; `appName` and `detail` fill the
    // texts that name the application or the system's reason.
    static UpdateError of(Kind kind, const QString& appName, const QString& detail = {});
};
