#pragma once

#include "QuillmarshKit/ledger/Records.h"

#include <QDate>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <vector>

class ModelState;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class ViewRefresh;

// The Details tab: the consignor's contact data, contract date and notes,
// each written into the library as it is typed, without an undo step, and
// the receipt and delete buttons. It holds no copy of the consignor: after
// a change it reads the record again and touches only the fields whose
// text differs, so the field being typed in keeps its focus and cursor.
class ConsignorDetailsForm : public QWidget
{
    Q_OBJECT

public:
    ConsignorDetailsForm(ModelState& model, const QUuid& consignorID, QWidget* parent = nullptr);

    // How many times the fields were read again after a change.
    int refreshCount() const { return m_refreshes; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TextField
    {
        QString Consignor::*field;
        QLineEdit* line = nullptr;
        QPlainTextEdit* text = nullptr;
        QString shown; // the record's text as the field last showed or wrote it
    };

    QLineEdit* addLine(const QString& name, QString Consignor::*field, const QString& prompt = {});
    QPlainTextEdit* addText(const QString& name, QString Consignor::*field, int minimumHeight);
    void write(TextField& field, const QString& text);
    void writeDate(const QDate& date);
    // The moment the date picker shows: the contract date, or now.
    Instant shownMoment() const;
    void refresh();

    ModelState& m_model;
    QUuid m_consignorID;
    std::vector<TextField> m_fields;
    QDateEdit* m_date;
    bool m_syncing = false;
    ViewRefresh* m_refresh;
    int m_refreshes = 0;
};
