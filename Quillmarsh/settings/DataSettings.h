#pragma once

#include "Quillmarsh/model/AppSettings.h"
#include "Quillmarsh/model/BackupActions.h"

#include "QuillmarshKit/ledger/Library.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QWidget>

#include <optional>

class ModelState;
class QLabel;
class QVBoxLayout;
class StyledText;
class ViewRefresh;

// What the Data tab shows, worked out afresh each time it is drawn.
struct DataSettingsContent
{
    QString consignors, sales, lots, photos; // counts in the locale's digits
    std::optional<QString> lastBackup;       // none: never backed up
    QList<BackupActions::DailyCopy> dailyCopies;  // newest first

    static DataSettingsContent make(const Library& library, const AppSettings& settings,
                                    QList<BackupActions::DailyCopy> dailyCopies, const QLocale& locale);
    // Year, abbreviated month, day, hour and minute, the locale's way.
    static QString backupTime(Instant moment, const QLocale& locale);

    friend bool operator==(const DataSettingsContent&, const DataSettingsContent&) = default;
};

// The settings window's Data tab: what the library holds and where it
// lives, backups, the daily copies and the way back to the welcome screen.
// It only shows figures and starts the model's actions, which report their
// failures in the main window's alert and their successes as toasts.
class DataSettings : public QWidget
{
    Q_OBJECT

public:
    explicit DataSettings(ModelState& model, QWidget* parent = nullptr);

    const DataSettingsContent& content() const { return m_content; }
    // Reads the library, the preferences and the daily copies again.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showDailyCopies();
    void showWelcomeAgain();

    ModelState& m_model;
    ViewRefresh* m_refresh = nullptr;
    std::optional<DataSettingsContent> m_shown;
    DataSettingsContent m_content;
    QLabel* m_consignors = nullptr;
    QLabel* m_sales = nullptr;
    QLabel* m_lots = nullptr;
    QLabel* m_photos = nullptr;
    QLabel* m_lastBackup = nullptr;
    StyledText* m_noCopies = nullptr;
    QVBoxLayout* m_copyRows = nullptr;
};
