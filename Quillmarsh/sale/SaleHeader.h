#pragma once

#include "QuillmarshKit/ledger/Library.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QUuid>
#include <QWidget>

class ModelState;
class PercentField;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class ViewRefresh;

// One summary chip of the header.
struct HeaderChip
{
    QString text;
    QString symbol;
    QColor tint;

    friend bool operator==(const HeaderChip&, const HeaderChip&) = default;
};

// What the sale header shows, worked out from a library: the sale's fields
// (each field's default when no sale has the id) and its summary chips.
struct SaleHeaderContent
{
    QString name;
    Sale::Status status = Sale::Status::cataloging;
    Instant date;
    QString venue;
    Decimal premiumRate;
    QList<HeaderChip> chips;

    // Amounts in `currency` for `locale`; `now` is the date shown for a sale
    // that no longer exists.
    static SaleHeaderContent make(const Library& library, const QUuid& saleID, const QString& currency,
                                  const QLocale& locale, Instant now);

    friend bool operator==(const SaleHeaderContent&, const SaleHeaderContent&) = default;
};

// The top of the sale screen: the sale's name, status, date, venue and
// buyer's premium, each written into the sale as typed without an undo
// step, and a row of summary chips. A field that has the focus is never
// rewritten under the user's hands.
class SaleHeader : public QWidget
{
    Q_OBJECT

public:
    SaleHeader(ModelState& model, const QUuid& saleID, QWidget* parent = nullptr);

    const SaleHeaderContent& shown() const { return m_shown; }
    QLineEdit* nameField() const { return m_name; }
    QComboBox* statusPicker() const { return m_status; }
    QDateEdit* datePicker() const { return m_date; }
    QLineEdit* venueField() const { return m_venue; }
    PercentField* premiumField() const { return m_premium; }
    QWidget* chipRow() const { return m_chipRow; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void takeTyping();
    void refresh();
    void showChips(const QList<HeaderChip>& chips);
    void write(const std::function<void(Sale&)>& edit);
    void writeDate(const QDate& date);

    ModelState& m_model;
    QUuid m_saleID;
    ViewRefresh* m_refresh = nullptr;
    SaleHeaderContent m_shown;
    bool m_first = true;
    bool m_updating = false;

    QLineEdit* m_name = nullptr;
    QComboBox* m_status = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_venue = nullptr;
    PercentField* m_premium = nullptr;
    QWidget* m_chipRow = nullptr;
    QHBoxLayout* m_chips = nullptr;
};
