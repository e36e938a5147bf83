#pragma once

#include "../model/ModelTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Runs a Qt Test object with HOME and the XDG folders in a temporary folder,
// so nothing the application does reaches the real user's files.
template <typename TestObject>
int runIsolated(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    }
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

#define QUILL_ISOLATED_MAIN(TestObject)                                                                  \
    int main(int argc, char** argv) { return runIsolated<TestObject>(argc, argv); }
