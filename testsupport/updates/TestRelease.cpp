/*
 * Builds what an update test needs: a signed feed item, the feed document around it, a program
 * file to replace and an updater configuration. The item's hash, length and signature all come
 * from the same artifact bytes, so a test gets a mismatch by changing the item or the served file
 * afterwards. writeProgram and loopbackConfig must be given the same folder, as both take the
 * program's path from programIn.
 */
#include "testsupport/updates/TestRelease.h"

#include "selfupdate/UpdateSignature.h"
#include "testsupport/updates/TestCertificates.h"
#include "testsupport/updates/TestSigningKey.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace TestRelease {

QJsonObject item(const QString& version, const QByteArray& artifact, const QUrl& artifactURL, const TestSigningKey& key)
{
    const QByteArray hash = QCryptographicHash::hash(artifact, QCryptographicHash::Sha256);
    // The message takes the raw 32-byte hash, while the JSON carries it as hex. sign already
    // returns base64, so the signature is only turned into a string below.
    const QByteArray signature = key.sign(UpdateSignature::message(version, hash, artifact.size()));
    return QJsonObject{
        {"version", version},
        {"description", "<ul><li>Faster statements</li></ul>"},
        {"downloadPage", "https://quillmarsh.app/download"},
        {"artifact", QJsonObject{{"url", artifactURL.toString()},
                                 {"length", artifact.size()},
                                 {"sha256", QString::fromLatin1(hash.toHex())},
                                 {"signature", QString::fromLatin1(signature)}}},
    };
}

QByteArray feed(const QJsonObject& item)
{
    return QJsonDocument(QJsonObject{{"schema", 1}, {"item", item}}).toJson();
}

QString programIn(const QString& folder) { return QDir(folder).filePath("bin/Quillmarsh"); }

bool writeProgram(const QString& folder, const QByteArray& contents)
{
    // The result is not checked here: if the folder is missing, opening the file fails and the
    // function returns false.
    QDir(folder).mkpath("bin");
    QFile program(programIn(folder));
    // Opening write-only empties an existing file, so a longer earlier program leaves no tail.
    return program.open(QIODevice::WriteOnly) && program.write(contents) == contents.size();
}

UpdaterConfig loopbackConfig(const TestCertificates& certificates, QSettings* settings, const QString& folder)
{
    UpdaterConfig config;
    config.settings = settings;
    config.extraCertificates = {certificates.authority()};
    config.firstCheckDelay = std::chrono::milliseconds(10);
    // The idle limits of 400 ms lie well below the totals of 2000 and 8000 ms; keep that order
    // when changing them.
    config.feedIdleTimeout = std::chrono::milliseconds(400);
    config.feedTotalTimeout = std::chrono::milliseconds(2000);
    config.artifactIdleTimeout = std::chrono::milliseconds(400);
    config.artifactTotalTimeout = std::chrono::milliseconds(8000);
    // One byte every 100 ms stays within the 400 ms idle limit but brings only about 10 bytes in
    // this window, far below 1024.
    config.artifactStallWindow = std::chrono::milliseconds(1000);
    config.artifactStallBytes = 1024;
    config.executablePath = programIn(folder);
    config.canReplace = [](const QString&) { return true; };
    config.stateFolder = QDir(folder).filePath("state");
    return config;
}

} // namespace TestRelease
