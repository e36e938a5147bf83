#pragma once

#include "Quillmarsh/model/ModelTimer.h"

#include "QuillmarshKit/ledger/StoredForm.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

class QSettings;
class UiServices;
class WindowOpener;

// Where the model finds the user's folders and the platform's services.
struct AppEnvironment
{
    std::optional<QString> dataRoot; // the per-user data folder; none: no library file
    QString tempRoot;                // a per-user temporary folder, for photos without a library file
    QSettings* settings = nullptr;   // the preferences store; required
    TimerFactory timers;             // empty: real timers
    UiServices* ui = nullptr;
    WindowOpener* windows = nullptr; // for the views; none: no window opens
    QLocale locale;
    std::function<Instant()> clock; // empty: the system clock

    // The platform's folders: GenericDataLocation (created when missing;
    // none when it cannot be had) and XDG_RUNTIME_DIR or the temporary folder.
    static AppEnvironment standard(QSettings* settings, UiServices* ui);

    // "Quillmarsh" in the data folder: where the library file lies.
    std::optional<QString> libraryFolder() const;
};
