#pragma once

#include "testsupport/AppRig.h"

#include "testsupport/TemporaryHome.h"

#include <QApplication>
#include <QStandardPaths>
#include <QtTest>

// Runs a Qt Test object with HOME and the XDG folders in a temporary folder,
// so nothing the application does reaches the real user's files.
template <typename TestObject>
int runIsolated(int argc, char** argv)
{
    TemporaryHome home;
    if (!home.isValid())
        return 1;
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

#define QUILL_ISOLATED_MAIN(TestObject)                                                                  \
    int main(int argc, char** argv) { return runIsolated<TestObject>(argc, argv); }
