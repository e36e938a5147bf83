#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// The file that replaces the program, as the feed declares it. The
// signature covers the version, the SHA-256 and the length together.
struct Artifact
{
    QUrl url;
    qint64 length = 0;
    QByteArray sha256;    // 32 raw bytes
    QByteArray signature; // 64 raw bytes, Ed25519

    bool operator==(const Artifact&) const = default;
};

// One release offered by the feed.
struct FeedItem
{
    QString version;        // dotted numbers, compared part by part
    QString displayVersion; // what the user is shown
    bool critical = false;
    // Offers nothing to install: only the download page. Also set for a copy
    // this program cannot replace itself (one the package manager installed).
    bool informationOnly = false;
    std::optional<QString> description;
    std::optional<QString> descriptionFormat; // "html" or "plain"
    std::optional<QUrl> releaseNotesURL;
    std::optional<QUrl> fullReleaseNotesURL;
    QUrl downloadPage;
    std::optional<Artifact> artifact; // absent only for information-only releases

    bool operator==(const FeedItem&) const = default;
};
