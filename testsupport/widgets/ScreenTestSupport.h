#pragma once

#include "testsupport/AppRig.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TranslationCheck.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// The user's folders point into a temporary home for the whole run, so no
// test can reach the real ones; times are written in UTC.
struct ScreenTestEnvironment
{
    TemporaryHome home;

    ScreenTestEnvironment()
    {
        qputenv("TZ", "UTC");
        QStandardPaths::setTestModeEnabled(true);
    }
};

#define SCREENS_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        ScreenTestEnvironment environment;                                                                             \
        QApplication app(argc, argv);                                                                                  \
        QTranslator english;                                                                                           \
        if (english.load(QStringLiteral(":/i18n/quillmarsh_en.qm")))                                           \
            QCoreApplication::installTranslator(&english);                                                             \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// The application's one translation table, for the check that every text
// a screen looks up is in it under its context.
inline QString translationTable()
{
    return QFINDTESTDATA("../../Quillmarsh/translations/quillmarsh_en.ts");
}

// A few turns of the event loop, for the refreshes each posts to the next.
inline void settleEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
