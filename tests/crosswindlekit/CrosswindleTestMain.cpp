#include "testsupport/TemporaryHome.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// An event loop for the HTTP client, and never near the real user's caches.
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
