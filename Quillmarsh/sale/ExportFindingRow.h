#pragma once

#include "QuillmarshKit/files/CatalogExporter.h"

#include <QString>
#include <QUuid>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class StyledText;

// One finding of the pre-flight check as listed.
struct ExportFinding
{
    QString id; // the issue's own
    ExportIssue::Severity severity = ExportIssue::Severity::error;
    QString place; // "Lot 12", or "Sale"
    QString message;
    std::optional<QUuid> lotID; // none: a finding about the whole sale

    static ExportFinding make(const ExportIssue& issue);

    friend bool operator==(const ExportFinding&, const ExportFinding&) = default;
};

// One finding of the Export tab's pre-flight list: its icon, its place, its
// sentence and, for a finding about a lot, "Show Lot"; a divider under it.
class ExportFindingRow : public QWidget
{
    Q_OBJECT

public:
    // `showLot` runs with the finding's lot.
    explicit ExportFindingRow(std::function<void(const QUuid&)> showLot, QWidget* parent = nullptr);

    const ExportFinding& finding() const { return m_finding; }
    void setFinding(const ExportFinding& finding);

    QLabel* icon() const { return m_icon; }
    StyledText* placeText() const { return m_place; }
    StyledText* messageText() const { return m_message; }
    // Hidden for a finding about the whole sale.
    QPushButton* showLotButton() const { return m_showLot; }

private:
    ExportFinding m_finding;
    bool m_first = true;
    QLabel* m_icon = nullptr;
    StyledText* m_place = nullptr;
    StyledText* m_message = nullptr;
    QPushButton* m_showLot = nullptr;
};
