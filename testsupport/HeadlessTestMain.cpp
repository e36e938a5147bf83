#include "testsupport/TemporaryHome.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// The main of the GoogleTest programs that need an event loop: headless, and
// never near the real user's folders (home, data, settings, caches and
// runtime folders all point into one temporary folder).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TemporaryHome home;
    QStandardPaths::setTestModeEnabled(true);

    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
