#pragma once

#include "QuillmarshKit/ledger/ExportTemplate.h"
#include "QuillmarshKit/ledger/StoredForm.h"

struct Library;

#include <QByteArray>
#include <QUuid>

#include <optional>

class QSettings;

// The user's preferences, stored as one compact JSON object under "settings".
struct AppSettings
{
    bool onboardingDone = false;
    QUuid exportTemplate = ExportTemplate::liveAuctioneersID();
    std::optional<Instant> lastBackup;

    // The stored record, or defaults; each key is read on its own, so one
    // bad key resets only that key.
    static AppSettings load(QSettings& store);
    static void save(QSettings& store, const AppSettings& settings);

    // The template chosen for export among the library's, or the built-in
    // LiveAuctioneers one when it was deleted.
    ExportTemplate exportTemplateIn(const Library& library) const;

    QByteArray encode() const;
    static AppSettings decode(const QByteArray& bytes);

    friend bool operator==(const AppSettings& a, const AppSettings& b)
    {
        return a.onboardingDone == b.onboardingDone && a.exportTemplate == b.exportTemplate
            && a.lastBackup == b.lastBackup;
    }
};
