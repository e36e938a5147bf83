/*
 * Gathers the folders and services the model runs with, where a data folder that can't be found or
 * made leaves dataRoot empty and so leaves libraryFolder() without a path.
 */
#include "Quillmarsh/model/AppEnvironment.h"

#include "AppNames.h"

#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"

#include <QDir>
#include <QStandardPaths>

AppEnvironment AppEnvironment::standard(QSettings* settings, UiServices* ui)
{
    AppEnvironment environment;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty()) {
        try {
            // Made for the user alone, parents included, whatever the umask.
            FileSystem::platform().makeFolder(data, FileAccess::userOnly);
            // Set only once makeFolder() has returned, so a failure can't leave a path here.
            environment.dataRoot = data;
        } catch (const FileSystemError&) {
            // No library file then.
        }
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unset variable and an empty one both read as empty and fall back to the temporary folder.
    environment.tempRoot = runtime.isEmpty() ? QDir::tempPath() : runtime;
    environment.settings = settings;
    environment.ui = ui;
    return environment;
}

std::optional<QString> AppEnvironment::libraryFolder() const
{
    if (!dataRoot)
        return std::nullopt;
    return *dataRoot + u'/' + AppNames::name();
}
