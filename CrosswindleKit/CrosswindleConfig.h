#pragma once

#include <QString>

#include <optional>

// What the host application tells the package about itself.
struct CrosswindleConfig
{
    QString thisApp;                 // the host's own entry id, never listed
    QString utmSource;               // campaign source of links to the maker's site
    bool isDirect = false;           // distributed outside the App Store: every link, and the see-all row
    std::optional<QString> bundleID; // entries with this bundleId are not listed either
    bool allowsNetwork = false;      // whether the list may refresh the feed over the network

    // Without a campaign source the host's own id is used. Nothing is checked
    // here: a source that is no slug is left out where links are made.
    CrosswindleConfig(QString thisApp, std::optional<QString> utmSource, bool isDirect,
                      std::optional<QString> bundleID, bool allowsNetwork);

    friend bool operator==(const CrosswindleConfig&, const CrosswindleConfig&) = default;
};

// Whether this process may open outgoing connections. On Linux a process is
// sandboxed when it runs under Flatpak ("/.flatpak-info" exists); it then may
// go online only when that file's [Context] shares "network".
namespace CrosswindleNetwork {

// Worked out on first use, once per process.
bool allowed();
// The rule alone.
bool allows(bool sandboxed, bool networkClient);
// The answer for a given sandbox information file: no file is no sandbox;
// a file that cannot be read allows nothing.
bool allowedBy(const QString& sandboxInfoPath);

} // namespace CrosswindleNetwork
