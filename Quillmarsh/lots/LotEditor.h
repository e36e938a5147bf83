#pragma once

#include "Quillmarsh/lots/LotFieldBinding.h"
#include "Quillmarsh/model/LibraryChange.h"

#include <QList>
#include <QScrollArea>
#include <QSet>
#include <QUuid>

#include <optional>

class AmountRow;
class InlineWarning;
class LotPhotoStrip;
class LotResultSection;
class ModelState;
class MoneyField;
class PercentField;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QuantityStepper;
class StyledText;
class ViewRefresh;

// The form in which one lot is catalogued: photos, catalog fields,
// description, estimates, size and weight, its result when it is in a sale,
// the charges to its consignor and internal notes. It keeps no copy of the
// lot: every drawing reads the lot from the library, and every input writes
// its field straight through the model without an undo step. It updates in
// place as the library changes and never rewrites the field being typed in;
// a lot that is gone shows nothing and takes no writes.
class LotEditor : public QScrollArea
{
    Q_OBJECT

public:
    LotEditor(ModelState& model, const QUuid& lotID, QWidget* parent = nullptr);

    QUuid lotID() const { return m_lotID; }

    // The limits the catalog export checks, restated while the user types.
    static constexpr int lotNumberLimit = 10;     // characters, LiveAuctioneers
    static constexpr int titleLimit = 49;         // characters, LiveAuctioneers
    static constexpr int descriptionLimit = 5000; // characters, Proxibid
    static constexpr int ownRateAtFirst = 20;     // percent

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // An input and the field it shows and writes.
    template <typename Input, typename T>
    struct Bound
    {
        Input* input;
        LotFieldBinding<T> field;
    };

    QLineEdit* textInput(const QString& title, const QString& prompt, QString Lot::*field);
    QPlainTextEdit* noteInput(const QString& title, int height, QString Lot::*field);
    MoneyField* amountInput(const QString& title, const QString& prompt, std::optional<Decimal> Lot::*field);
    AmountRow* plainAmountInput(const QString& title, Decimal Lot::*field);
    QComboBox* unitInput(const QString& title, const QStringList& units, QString Lot::*field);
    InlineWarning* warning(QFormLayout* rows, const QString& text);

    QWidget* photosSection();
    QWidget* catalogSection();
    QWidget* descriptionSection();
    QWidget* estimatesSection();
    QWidget* sizeSection();
    QWidget* chargesSection();
    QWidget* notesSection();

    void noticeChange(const LibraryChange& change);
    void refresh();
    // Every input through its binding: the fallbacks once the lot is gone.
    void showFields(const Lot* lot);
    // The rows, warnings and sections that follow from the lot.
    void showRows(const Lot& lot, const Library& library);
    void showConsignors(const std::optional<QUuid>& consignorID);
    void showUnit(QComboBox* picker, const QString& unit);

    ModelState& m_model;
    const QUuid m_lotID;
    ViewRefresh* m_refresh = nullptr;
    bool m_applying = false;    // the editor is showing the library: no input writes
    bool m_consignorsStale = true;
    // The house, the consignors, the lot and the lots its relist lines name
    // (there or not), and the sales it and those lots are in.
    LibraryReads m_reads{.house = true, .consignors = true};

    QWidget* m_page = nullptr;
    QList<Bound<QLineEdit, QString>> m_texts;
    QList<Bound<QPlainTextEdit, QString>> m_notes;
    QList<Bound<MoneyField, std::optional<Decimal>>> m_amounts;
    QList<Bound<AmountRow, Decimal>> m_plainAmounts;
    QList<Bound<QComboBox, QString>> m_units;
    std::optional<LotFieldBinding<std::optional<QUuid>>> m_consignorField;
    std::optional<LotFieldBinding<long long>> m_quantityField;

    LotPhotoStrip* m_photos = nullptr;
    StyledText* m_photosFooter = nullptr;

    QFormLayout* m_catalogRows = nullptr;
    QLineEdit* m_lotNumber = nullptr;
    QLineEdit* m_title = nullptr;
    InlineWarning* m_lotNumberWarning = nullptr;
    StyledText* m_titleCounter = nullptr;
    QComboBox* m_consignor = nullptr;
    QList<std::optional<QUuid>> m_consignorChoices; // as listed, "None" first
    QuantityStepper* m_quantity = nullptr;

    QFormLayout* m_descriptionRows = nullptr;
    InlineWarning* m_descriptionWarning = nullptr;

    QFormLayout* m_estimateRows = nullptr;
    InlineWarning* m_estimatesWarning = nullptr;
    InlineWarning* m_startPriceWarning = nullptr;

    LotResultSection* m_result = nullptr;

    QFormLayout* m_chargeRows = nullptr;
    AmountRow* m_shipping = nullptr;
    AmountRow* m_otherCharge = nullptr;
    QLineEdit* m_otherChargeLabel = nullptr;
    QCheckBox* m_ownRate = nullptr;
    PercentField* m_ownRateField = nullptr;

    QPushButton* m_delete = nullptr;
};
