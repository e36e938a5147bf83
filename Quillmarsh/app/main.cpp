#include "Quillmarsh/app/AppInformation.h"
#include "Quillmarsh/app/QuillmarshApp.h"
#include "Quillmarsh/app/QuitSignals.h"
#include "Quillmarsh/app/SingleInstance.h"
#include "Quillmarsh/model/AppModel.h"
#include "selfupdate/Relaunch.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const AppInfo information = AppInformation::current();
    AppInfo::setMain(information);
    QApplication::setApplicationName(information.names.name.value_or(QString()));
    QApplication::setApplicationVersion(information.shortVersion.value_or(QString()));
    QApplication::setDesktopFileName(information.identifier.value_or(QString()));

    // Started by the updater: the version it replaced ends first, so the
    // two never write the library at once.
    if (const std::optional<qint64> previous = Relaunch::waitedProcess(QApplication::arguments()))
        Relaunch::waitForEnd(*previous);

    QuillmarshApp::installTranslations();

    // Ready before the instance listens: a quit signal may come as soon as
    // others can see this copy running, and must end it the normal way.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &application, &QCoreApplication::quit);

    // One instance writes the library; a later launch hands over and ends.
    // The lock lies beside the library, so copies started with different
    // runtime folders still find each other's.
    const QString runtime = SingleInstance::standardFolder();
    SingleInstance instance(AppEnvironment::standard(nullptr, nullptr).libraryFolder().value_or(runtime), runtime);
    if (!instance.acquire()) {
        if (instance.handOver())
            return 0;
        const QString text = QApplication::translate("main", "Quillmarsh is already running.\n");
        std::fputs(qPrintable(text), stderr);
        // Launched from the desktop, nobody reads stderr.
        if (SingleInstance::hasDisplay())
            QMessageBox::critical(nullptr, QApplication::applicationName(), text.trimmed());
        return 1;
    }

    QuillmarshApp quillmarsh;
    QObject::connect(&instance, &SingleInstance::reopenRequested, &quillmarsh, &QuillmarshApp::reopen);
    quillmarsh.start();
    application.exec();
    quillmarsh.terminate();
    return 0;
}
