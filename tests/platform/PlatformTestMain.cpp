#include "testsupport/TemporaryHome.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Dialogs need widgets; the folders point into a temporary folder as in the model's tests.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TemporaryHome home;
    QStandardPaths::setTestModeEnabled(true);

    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
