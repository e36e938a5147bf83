/*
 * Gives screen tests a closed world to run in: a temporary home, a main function, an interface
 * that answers without a dialog and a model with its own settings. SCREENS_TEST_MAIN sets up the
 * environment before the application and then runs the test class. Within a test, ScreenRig ties
 * the model to its interface, settings and undo stack, and setLibrary fills it. The free functions
 * at the end find widgets, make times and save pictures.
 */
#pragma once

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/UiServices.h"

#include "testsupport/TemporaryHome.h"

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
    // A member, so it is set up before the constructor's body and stays until main returns.
    TemporaryHome home;

    ScreenTestEnvironment()
    {
        // Set before the application exists, so that no local time is worked out in the machine's
        // own zone first.
        qputenv("TZ", "UTC");
        QStandardPaths::setTestModeEnabled(true);
    }
};

// The environment comes before QApplication, which could otherwise look up the real folders, and
// is destroyed after it. If the translation can't be loaded, the tests run with the source texts.
// The result of qExec is the exit code, 0 when nothing failed.
#define SCREENS_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        ScreenTestEnvironment environment;                                                                             \
        QApplication app(argc, argv);                                                                                  \
        QTranslator english;                                                                                           \
        if (english.load(QStringLiteral(":/i18n/quillmarsh_screens_en.qm")))                                           \
            QCoreApplication::installTranslator(&english);                                                             \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// Every panel is cancelled and every confirmation declined.
class CancellingUi final : public UiServices
{
public:
    // An empty list stands for a cancelled panel here, as nullopt does below. No call blocks, so a
    // test can't hang on a dialog.
    QList<QUrl> chooseFiles(const QList<ContentType>&, bool, const std::optional<QString>&) override { return {}; }
    std::optional<QUrl> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QUrl> chooseSaveFolder(const QString&) override { return std::nullopt; }
    std::optional<QUrl> chooseSaveFile(const QString&, ContentType) override { return std::nullopt; }
    bool confirm(const QString&, const QString&, const QString&) override { return false; }
    // The callback is not called, so code that waits for a message from printing gets none.
    void printPDF(const QByteArray&, const QString&, const std::function<void(const QString&)>&) override {}
    void reveal(const QUrl&) override {}
    void openFolder(const QUrl&) override {}
};

// A model over its own temporary preferences, without a library file.
struct ScreenRig
{
    // The order of the members matters: settings needs the path of root, and the model points to
    // ui, settings and undo. As members are destroyed in reverse, the model goes first.
    QTemporaryDir root;
    CancellingUi ui;
    QSettings settings{root.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    QUndoStack undo;
    std::unique_ptr<AppModel> model;

    ScreenRig()
    {
        AppEnvironment environment;
        environment.tempRoot = root.filePath(QStringLiteral("tmp"));
        environment.settings = &settings;
        environment.ui = &ui;
        environment.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        model = std::make_unique<AppModel>(environment);
        model->setUndoStack(&undo);
    }

    // Without an undo step.
    void setLibrary(const Library& library)
    {
        // Replaces the whole library; nothing of the former one is merged in.
        model->editWithoutUndo([&](Library& current) { current = library; });
    }
};

// The widgets of a class without its own meta-object, which findChildren cannot tell apart.
template <typename T>
QList<T*> widgetsOf(const QWidget* root)
{
    // dynamic_cast also matches classes derived from T. The root itself is not among the results.
    QList<T*> found;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (auto* match = dynamic_cast<T*>(widget))
            found.append(match);
    return found;
}

// Months count from 1, and noon is the default: at(2024, 3, 5) is 5 March 2024, 12:00 UTC.
inline Instant at(int year, int month, int day, int hour = 12)
{
    return Instant::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC));
}

// Lands beside the test program, replacing an earlier picture of the same name.
inline void saveGrab(QWidget& widget, const QString& name)
{
    widget.grab().save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + QStringLiteral(".png"));
}
