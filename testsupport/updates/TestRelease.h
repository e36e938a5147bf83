#pragma once

#include "selfupdate/UpdaterConfig.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

class QSettings;
class TestCertificates;
class TestSigningKey;

// Releases and updaters for the update tests.
namespace TestRelease {

// The feed's item for `version`, its file `artifact` at `artifactURL`,
// signed with `key`.
QJsonObject item(const QString& version, const QByteArray& artifact, const QUrl& artifactURL, const TestSigningKey& key);
QByteArray feed(const QJsonObject& item);

// The program the updater replaces: "bin/Quillmarsh" in `folder`.
QString programIn(const QString& folder);
bool writeProgram(const QString& folder, const QByteArray& contents);

// The test authority trusted, short time-outs, the program and the state
// folder in `folder`, a program that may always be replaced. The restart
// and the quit are left for the test to record.
UpdaterConfig loopbackConfig(const TestCertificates& certificates, QSettings* settings, const QString& folder);

} // namespace TestRelease
