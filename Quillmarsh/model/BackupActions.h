#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

class AppModel;
class ModelState;
struct Library;

// Backups on request, restores, and the daily copies beside the library
// file, over the one model: `BackupActions(model).backupNow()`.
class BackupActions
{
public:
    struct DailyCopy
    {
        QUrl url;
        QString day; // the name between "library-" and ".json"

        friend bool operator==(const DailyCopy&, const DailyCopy&) = default;
    };

    explicit BackupActions(ModelState& model);

    void backupNow();
    void restoreFromBackup();
    void confirmRestore(const Library& library, const std::optional<QUrl>& photosFolder, const QString& name);
    QList<DailyCopy> dailyCopies() const; // newest first
    void restoreDailyCopy(const QUrl& url, const QString& name);
    void showDataFolder();

private:
    // The library as it is now saved and copied beside the file, where a
    // restore cannot overwrite it; the failure's description, if any.
    std::optional<QString> keepBeforeRestore();

    AppModel& m_model;
};
