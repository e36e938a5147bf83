#pragma once

#include "Quillmarsh/model/AppSettings.h"
#include "Quillmarsh/sale/ExportFindingRow.h"

#include "QuillmarshKit/ledger/Library.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <utility>

class ModelState;
class Card;
class Chip;
class QComboBox;
class QPushButton;
class QVBoxLayout;
class StyledText;
class ViewRefresh;

// What the Export tab shows, worked out from a library and the
// preferences: the templates to choose from and the one in use (the
// built-in LiveAuctioneers one when the preference names none), what it is
// for and which columns it writes, and the catalog exporter's report for
// the sale under it.
struct ExportContent
{
    QList<std::pair<QUuid, QString>> templates; // every template, by id and name
    qsizetype chosen = 0;                         // the one in use among them
    QString templateName;
    QString description;
    QString columnSummary;
    qsizetype lotCount = 0;
    qsizetype errorCount = 0;
    qsizetype warningCount = 0;
    qsizetype photoCount = 0;        // the files an export with photos writes
    QList<ExportFinding> findings; // the first findingLimit, errors first
    qsizetype moreFindings = 0;    // those beyond them

    static constexpr qsizetype findingLimit = 200;

    bool hasErrors() const { return errorCount > 0; }
    static ExportContent make(const Library& library, const AppSettings& settings, const QUuid& saleID,
                              const QLocale& locale);

    // What a platform's template is for.
    static QString platformDescription(ExportTemplate::Platform platform);
    // "16 columns: LotNum, Title, …": the count and the first eight headers.
    static QString columnSummaryOf(const ExportTemplate& exportTemplate);

    friend bool operator==(const ExportContent&, const ExportContent&) = default;
};

// Where a sale's catalog is checked and exported for a bidding platform:
// the template picker with what the template is for, the pre-flight check
// of the sale under it with a way to each lot concerned, and the export
// buttons, disabled while the check finds errors. The check is worked out
// from the library once per change, only while the tab is shown.
class ExportTab : public QWidget
{
    Q_OBJECT

public:
    ExportTab(ModelState& model, const QUuid& saleID, QWidget* parent = nullptr);

    QUuid saleID() const { return m_saleID; }
    const ExportContent& shown() const { return m_shown; }
    // Works the report out now when a change is waiting.
    void refresh();
    // How many times the report was worked out.
    int rebuildCount() const { return m_rebuilds; }

    QComboBox* templatePicker() const { return m_picker; }
    QPushButton* editTemplatesButton() const { return m_editTemplates; }
    StyledText* descriptionText() const { return m_description; }
    StyledText* columnSummaryText() const { return m_columns; }
    Card* preflightCard() const { return m_preflight; }
    // The symbol the pre-flight card shows.
    QString preflightSymbol() const { return m_preflightSymbol; }
    // Lots, to fix, warnings, photos.
    QList<Chip*> countChips() const { return m_chips; }
    // The rows on show, in order.
    QList<ExportFindingRow*> findingRows() const;
    // "And N more."; hidden while every finding is listed.
    StyledText* moreLine() const { return m_more; }
    // The green line of a report without findings; hidden otherwise.
    QWidget* allClear() const { return m_allClear; }
    StyledText* allClearText() const { return m_allClearText; }
    QWidget* exportButtons() const { return m_buttons; }
    QPushButton* exportWithPhotosButton() const { return m_withPhotos; }
    QPushButton* exportFileOnlyButton() const { return m_fileOnly; }
    // The note under the buttons; hidden unless there are errors.
    StyledText* errorNote() const { return m_note; }

    // Selects the lot, clears the lot search and shows the Catalog tab.
    void showLot(const QUuid& lotID);

private:
    void rebuild();
    QWidget* makeTemplateCard();
    QWidget* makePreflightContent();
    QWidget* makeButtons();
    void setPreflightSymbol(const QString& symbol);
    void showTemplates(const ExportContent& content);
    void showFindings(const ExportContent& content);
    void exportCatalog(bool withPhotos);

    ModelState& m_model;
    QUuid m_saleID;
    ExportContent m_shown;
    bool m_first = true;
    int m_rebuilds = 0;
    ViewRefresh* m_refresh = nullptr;

    QVBoxLayout* m_page = nullptr;
    QComboBox* m_picker = nullptr;
    QPushButton* m_editTemplates = nullptr;
    StyledText* m_description = nullptr;
    StyledText* m_columns = nullptr;
    Card* m_preflight = nullptr;
    QString m_preflightSymbol;
    QWidget* m_preflightContent = nullptr;
    QList<Chip*> m_chips;
    QWidget* m_findingList = nullptr;
    QVBoxLayout* m_findingLayout = nullptr;
    QList<ExportFindingRow*> m_rows;
    StyledText* m_more = nullptr;
    QWidget* m_allClear = nullptr;
    StyledText* m_allClearText = nullptr;
    QWidget* m_buttons = nullptr;
    QPushButton* m_withPhotos = nullptr;
    QPushButton* m_fileOnly = nullptr;
    StyledText* m_note = nullptr;
};
