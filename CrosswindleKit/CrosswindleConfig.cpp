/*
 * Stores what the host says of itself and works out whether the process may go online. allowed()
 * asks allowedBy() about the Flatpak information file and keeps the answer. allowedBy() reads the
 * file and leaves the decision to allows(), which restricts a sandboxed process only.
 */
#include "CrosswindleKit/CrosswindleConfig.h"

#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"

#include <QFile>
#include <QTextStream>

// value_or() replaces a missing source only; an empty one is kept as given.
CrosswindleConfig::CrosswindleConfig(QString thisApp, std::optional<QString> utmSource, bool isDirect,
                                     std::optional<QString> bundleID, bool allowsNetwork)
    : thisApp(thisApp)
    , utmSource(utmSource.value_or(thisApp))
    , isDirect(isDirect)
    , bundleID(std::move(bundleID))
    , allowsNetwork(allowsNetwork)
{
}

namespace CrosswindleNetwork {

bool allows(bool sandboxed, bool networkClient) { return !sandboxed || networkClient; }

bool allowedBy(const QString& sandboxInfoPath)
{
    QFile info(sandboxInfoPath);
    if (!info.exists())
        return allows(false, false);
    QByteArray bytes;
    try {
        bytes = readRegularFile(sandboxInfoPath, 1024 * 1024);
    } catch (const FileSystemError&) {
        return false;
    }
    // A key file: the line "shared=network;ipc;" in the [Context] group.
    bool inContext = false;
    bool network = false;
    QTextStream lines(bytes);
    for (QString line; lines.readLineInto(&line, 4096);) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            inContext = line == QLatin1String("[Context]");
        } else if (inContext && line.startsWith(QLatin1String("shared="))) {
            const QStringList shared = line.sliced(7).split(u';', Qt::SkipEmptyParts);
            // The item has to equal "network" exactly. A later "shared=" line in the group
            // replaces this answer instead of adding to it.
            network = shared.contains(QLatin1String("network"));
        }
    }
    return allows(true, network);
}

bool allowed()
{
    // Static, so a change to the file after the first call has no effect.
    static const bool answer = allowedBy(QStringLiteral("/.flatpak-info"));
    return answer;
}

} // namespace CrosswindleNetwork
