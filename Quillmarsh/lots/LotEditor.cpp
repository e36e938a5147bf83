/*
 * Builds the form for a single lot and keeps it in step with the library. The constructor stacks
 * the sections, whose input helpers create a widget, tie it to a member of Lot through a
 * LotFieldBinding and keep most pairs in lists. Edits leave through those bindings or through
 * SaleActions directly. Library changes come back through noticeChange() and the ViewRefresh to
 * refresh(), which fills the inputs first and then settles rows, warnings and the result section.
 * Each refresh also rebuilds the lots and sales in m_reads, so what was last shown decides which
 * changes matter next.
 */
#include "Quillmarsh/lots/LotEditor.h"

#include "Quillmarsh/lots/LotFieldBinding.h"
#include "Quillmarsh/lots/LotPhotoStrip.h"
#include "Quillmarsh/lots/LotResultSection.h"
#include "Quillmarsh/lots/QuantityStepper.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/AmountRow.h"
#include "Quillmarsh/shell/InlineWarning.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/PercentField.h"
#include "Quillmarsh/shell/ScrollPage.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/files/CatalogExporter.h"
#include "QuillmarshKit/ledger/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString liveAuctioneers = QStringLiteral("LiveAuctioneers");

QGroupBox* section(const QString& header) { return new QGroupBox(header); }

QFormLayout* formIn(QGroupBox* box)
{
    auto* rows = new QFormLayout(box);
    rows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    rows->setRowWrapPolicy(QFormLayout::DontWrapRows);
    rows->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return rows;
}

StyledText* caption(const QString& text, Tone tone = Tone::secondary())
{
    return new StyledText(text, Style::font(Style::TextStyle::caption), tone);
}

// False when either side is missing, so a half-filled pair raises no warning. 100 against 150
// gives true; 100 against 100, or against a blank, gives false.
bool lessThan(const std::optional<Decimal>& a, const std::optional<Decimal>& b) { return a && b && *a < *b; }

// A consignor's choice in the picker, shown as it is (not translated).
QString choiceText(const Consignor& consignor)
{
    // A display name "Estate" with the code "E7" reads "Estate (E7)"; without a code the name
    // stands alone, with no empty brackets.
    const QString name = consignor.displayName();
    return consignor.code.isEmpty() ? name : name + QStringLiteral(" (") + consignor.code + u')';
}

} // namespace

// The sections are built before the ViewRefresh is created, because refresh() uses the inputs,
// form layouts and warnings they leave in the members without checking them for null.
LotEditor::LotEditor(ModelState& model, const QUuid& lotID, QWidget* parent)
    : QScrollArea(parent)
    , m_model(model)
    , m_lotID(lotID)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Holds everything in the form, so that refresh() can blank the whole editor with one
    // setVisible() when the lot is gone, and bring it back with its widgets intact.
    m_page = new ScrollPage;
    // The sections at their own height from the top: a tall pane leaves
    // the room below them, rather than spread it through the boxes.
    auto* column = new QWidget;
    auto* page = new QVBoxLayout(m_page);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(column, 0, Qt::AlignTop);
    auto* sections = new QVBoxLayout(column);
    sections->setContentsMargins(12, 12, 12, 16);
    sections->setSpacing(12);
    sections->addWidget(photosSection());
    sections->addWidget(catalogSection());
    sections->addWidget(descriptionSection());
    sections->addWidget(estimatesSection());
    sections->addWidget(sizeSection());
    m_result = new LotResultSection(model, lotID);
    sections->addWidget(m_result);
    sections->addWidget(chargesSection());
    sections->addWidget(notesSection());

    m_delete = new QPushButton(tr("Delete Lot"));
    QPalette destructive = m_delete->palette();
    destructive.setColor(QPalette::ButtonText, Palette::red());
    m_delete->setPalette(destructive);
    // Asks nothing: Undo brings the lot back.
    connect(m_delete, &QPushButton::clicked, this, [this] { SaleActions(m_model).deleteLots({m_lotID}); });
    auto* deleteRow = new QHBoxLayout;
    deleteRow->addWidget(m_delete);
    deleteRow->addStretch();
    sections->addLayout(deleteRow);
    setWidget(m_page);

    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    // Not connected to the refresh directly: noticeChange() first filters out changes to records
    // this form does not show.
    connect(&model, &ModelState::recordsChanged, this, &LotEditor::noticeChange);
}

// MARK: inputs

QLineEdit* LotEditor::textInput(const QString& title, const QString& prompt, QString Lot::*field)
{
    auto* edit = new QLineEdit;
    edit->setAccessibleName(title);
    edit->setPlaceholderText(prompt);
    // Copied into both the lambda and m_texts. That is harmless, since a binding holds the lot's
    // ID and the member to use, not the current value; the empty string is what the field shows
    // once the lot is gone.
    const LotFieldBinding<QString> binding(m_model, m_lotID, field, QString());
    // Typing only: a text shown from the library is never written back.
    connect(edit, &QLineEdit::textEdited, this, [binding](const QString& text) { binding.write(text); });
    // showFields() passes over a field that has the focus, so the field needs a refresh when it
    // loses it. The filter on this object provides that.
    edit->installEventFilter(this);
    m_texts.append({edit, binding});
    return edit;
}

QPlainTextEdit* LotEditor::noteInput(const QString& title, int height, QString Lot::*field)
{
    auto* edit = new QPlainTextEdit;
    edit->setAccessibleName(title);
    // A long text scrolls inside the field rather than stretch the form.
    edit->setFixedHeight(height);
    // Tab moves on to the next input, as in the rest of the form, instead of putting a tab
    // character into the text.
    edit->setTabChangesFocus(true);
    const LotFieldBinding<QString> binding(m_model, m_lotID, field, QString());
    // textChanged fires for setPlainText() as well as for typing, unlike QLineEdit's textEdited.
    // Without the m_applying test, showing a note from the library would write it straight back.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, binding] {
        if (!m_applying)
            binding.write(edit->toPlainText());
    });
    edit->installEventFilter(this);
    m_notes.append({edit, binding});
    return edit;
}

MoneyField* LotEditor::amountInput(const QString& title, const QString& prompt, std::optional<Decimal> Lot::*field)
{
    auto* edit = new MoneyField(title, prompt);
    // The fallback is no value rather than zero: for these fields a blank amount has a meaning of
    // its own, such as no reserve.
    const LotFieldBinding<std::optional<Decimal>> binding(m_model, m_lotID, field, std::nullopt);
    connect(edit, &MoneyField::valueEdited, this,
            [binding](const std::optional<Decimal>& value) { binding.write(value); });
    m_amounts.append({edit, binding});
    return edit;
}

AmountRow* LotEditor::plainAmountInput(const QString& title, Decimal Lot::*field)
{
    auto* edit = new AmountRow(title, m_model.currency());
    // These members are plain Decimals that cannot be absent, so the fallback is a default Decimal
    // instead of a blank.
    const LotFieldBinding<Decimal> binding(m_model, m_lotID, field, Decimal());
    connect(edit, &AmountRow::valueEdited, this, [binding](const Decimal& value) { binding.write(value); });
    m_plainAmounts.append({edit, binding});
    return edit;
}

QComboBox* LotEditor::unitInput(const QString& title, const QStringList& units, QString Lot::*field)
{
    auto* picker = new QComboBox;
    picker->setAccessibleName(title);
    picker->addItems(units);
    picker->setFixedWidth(64);
    // The first unit listed is the fallback for a lot that is gone. value(0) also copes with an
    // empty list, where it gives an empty string.
    const LotFieldBinding<QString> binding(m_model, m_lotID, field, units.value(0));
    // activated comes only from a choice by the user. currentIndexChanged would also fire when
    // showUnit() sets the index, and a unit without a choice would then be at risk of being
    // overwritten.
    connect(picker, &QComboBox::activated, this, [picker, binding](int index) {
        if (index >= 0)
            binding.write(picker->itemText(index));
    });
    m_units.append({picker, binding});
    return picker;
}

InlineWarning* LotEditor::warning(QFormLayout* rows, const QString& text)
{
    auto* line = new InlineWarning(text);
    // The null label keeps the warning in the field column, under the input it speaks of. The row
    // has to be added before setRowVisible() can find it; it starts hidden, and showRows() decides
    // from then on.
    rows->addRow(static_cast<QWidget*>(nullptr), line);
    rows->setRowVisible(line, false);
    return line;
}

// MARK: sections

QWidget* LotEditor::photosSection()
{
    QGroupBox* box = section(tr("Photos"));
    auto* column = new QVBoxLayout(box);
    m_photos = new LotPhotoStrip(m_model, m_lotID);
    column->addWidget(m_photos);
    m_photosFooter = caption(QString());
    column->addWidget(m_photosFooter);
    return box;
}

QWidget* LotEditor::catalogSection()
{
    QGroupBox* box = section(tr("Catalog"));
    m_catalogRows = formIn(box);
    m_lotNumber = textInput(tr("Lot number"), QString(), &Lot::lotNumber);
    m_catalogRows->addRow(tr("Lot number"), m_lotNumber);
    m_lotNumberWarning = warning(m_catalogRows, tr("LiveAuctioneers takes lot numbers up to 10 characters."));

    m_title = textInput(tr("Title"), tr("What it is, briefly"), &Lot::title);
    m_catalogRows->addRow(tr("Title"), m_title);
    m_titleCounter = caption(QString());
    m_titleCounter->setMaxLines(1);
    m_catalogRows->addRow(static_cast<QWidget*>(nullptr), m_titleCounter);

    m_consignor = new QComboBox;
    m_consignor->setAccessibleName(tr("Consignor"));
    // The width follows the minimum contents length set below instead of the longest entry, so one
    // long consignor name cannot widen the whole form.
    m_consignor->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_consignor->setMinimumContentsLength(12);
    // Emplaced here because a binding has no default constructor. The consignor and quantity
    // bindings stand outside the lists since each is shown in its own way.
    m_consignorField.emplace(m_model, m_lotID, &Lot::consignorID, std::nullopt);
    // The picker's rows and m_consignorChoices run in parallel, so the index picks the ID
    // directly. Row 0 is "None" and holds nullopt; choosing it clears the lot's consignor.
    connect(m_consignor, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_consignorChoices.size())
            m_consignorField->write(m_consignorChoices[index]);
    });
    m_catalogRows->addRow(tr("Consignor"), m_consignor);

    m_catalogRows->addRow(tr("Condition"),
                          textInput(tr("Condition"), tr("e.g. Minor wear to the base"), &Lot::condition));
    m_catalogRows->addRow(tr("Category"), textInput(tr("Category"), QString(), &Lot::category));

    m_quantity = new QuantityStepper;
    m_quantity->setAccessibleName(tr("Quantity"));
    // A lot that is gone reads as a quantity of 1, not 0.
    m_quantityField.emplace(m_model, m_lotID, &Lot::quantity, 1);
    connect(m_quantity, &QuantityStepper::quantityEdited, this,
            [this](int value) { m_quantityField->write(value); });
    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(m_quantity);
    // The stretch takes the spare width, which leaves the stepper at its own size at the leading
    // edge.
    quantityRow->addStretch();
    m_catalogRows->addRow(tr("Quantity"), quantityRow);
    return box;
}

QWidget* LotEditor::descriptionSection()
{
    QGroupBox* box = section(tr("Description"));
    m_descriptionRows = formIn(box);
    m_descriptionRows->addRow(noteInput(tr("Description"), 120, &Lot::description));
    m_descriptionWarning = warning(m_descriptionRows, tr("Proxibid takes descriptions up to 5,000 characters."));
    return box;
}

QWidget* LotEditor::estimatesSection()
{
    QGroupBox* box = section(tr("Estimates and reserve"));
    m_estimateRows = formIn(box);
    // amountInput() registers each field in m_amounts, so these four need no members of their own;
    // only the warnings below are kept, for showRows() to switch.
    m_estimateRows->addRow(tr("Low estimate"), amountInput(tr("Low estimate"), QString(), &Lot::lowEstimate));
    m_estimateRows->addRow(tr("High estimate"), amountInput(tr("High estimate"), QString(), &Lot::highEstimate));
    m_estimateRows->addRow(tr("Start price"),
                           amountInput(tr("Start price"), tr("Blank: platform default"), &Lot::startPrice));
    m_estimateRows->addRow(tr("Reserve"), amountInput(tr("Reserve"), tr("No reserve"), &Lot::reserve));
    m_estimatesWarning = warning(m_estimateRows, tr("The low estimate is higher than the high estimate."));
    m_startPriceWarning =
        warning(m_estimateRows, tr("LiveAuctioneers needs the start price at or below the low estimate."));
    return box;
}

QWidget* LotEditor::sizeSection()
{
    QGroupBox* box = section(tr("Size and weight"));
    auto* rows = formIn(box);

    // Each field's title stands over it, small enough for the inspector;
    // the prompt and the tooltip say it again.
    auto* dimensions = new QWidget;
    auto* grid = new QGridLayout(dimensions);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // Within this function the name means the font and hides the caption() helper above.
    const QFont caption = Style::font(Style::TextStyle::caption);
    int column = 0;
    // Height, width and depth take columns 0, 1 and 2, with the title in row 0 and the field in
    // row 1. The counter leaves the loop at 3, which is where the unit picker goes.
    for (const auto& [title, prompt, field] :
         {std::tuple{tr("Height"), tr("H"), &Lot::height}, std::tuple{tr("Width"), tr("W"), &Lot::width},
          std::tuple{tr("Depth"), tr("D"), &Lot::depth}}) {
        MoneyField* edit = amountInput(title, prompt, field);
        edit->setToolTip(title);
        auto* label = new QLabel(title);
        label->setFont(caption);
        QPalette secondary = label->palette();
        secondary.setColor(QPalette::WindowText, Style::secondary(secondary));
        label->setPalette(secondary);
        // The label sits in a grid rather than in a form row, so the form layout does not pair it
        // with its field; the buddy does.
        label->setBuddy(edit);
        grid->addWidget(label, 0, column);
        grid->addWidget(edit, 1, column);
        // The three amounts share the width equally. The unit picker's column gets no stretch and
        // keeps its fixed width.
        grid->setColumnStretch(column, 1);
        ++column;
    }
    grid->addWidget(
        unitInput(tr("Unit"), {QStringLiteral("in"), QStringLiteral("ft"), QStringLiteral("cm")}, &Lot::dimensionUnit),
        1, column);
    rows->addRow(tr("Size"), dimensions);

    auto* weight = new QHBoxLayout;
    weight->setSpacing(6);
    MoneyField* weightField = amountInput(tr("Weight"), tr("Weight"), &Lot::weight);
    weight->addWidget(weightField, 1);
    weight->addWidget(unitInput(tr("Weight unit"),
                                {QStringLiteral("lb"), QStringLiteral("oz"), QStringLiteral("kg"), QStringLiteral("g")},
                                &Lot::weightUnit));
    rows->addRow(tr("Weight"), weight);
    return box;
}

QWidget* LotEditor::chargesSection()
{
    QGroupBox* box = section(tr("Charges to the consignor"));
    m_chargeRows = formIn(box);
    m_shipping = plainAmountInput(tr("Shipping or handling"), &Lot::shippingCharge);
    m_chargeRows->addRow(tr("Shipping or handling"), m_shipping);
    m_otherCharge = plainAmountInput(tr("Other charge"), &Lot::otherCharge);
    m_chargeRows->addRow(tr("Other charge"), m_otherCharge);
    m_otherChargeLabel = textInput(tr("What it’s for"), tr("e.g. Restoration"), &Lot::otherChargeLabel);
    m_chargeRows->addRow(tr("What it’s for"), m_otherChargeLabel);

    m_ownRate = new QCheckBox(tr("Own commission rate for this lot"));
    // Turned on, the lot keeps an override it has, else starts at 20 %;
    // turned off, it has none.
    connect(m_ownRate, &QCheckBox::clicked, this, [this](bool on) {
        // Reacts to clicked, which setChecked() does not raise, so showRows() can tick the box
        // without writing. Clicking it on for a lot without an override stores 20; clicking it off
        // stores nullopt. The rate row itself is shown or hidden by the next refresh.
        SaleActions(m_model).updateLot(m_lotID, [on](Lot& lot) {
            lot.commissionOverride = on ? std::optional(lot.commissionOverride.value_or(Decimal(ownRateAtFirst)))
                                        : std::nullopt;
        });
    });
    m_chargeRows->addRow(m_ownRate);
    m_ownRateField = new PercentField(tr("Commission for this lot"));
    // Always a value: an emptied field keeps an override of 0 %.
    connect(m_ownRateField, &PercentField::valueEdited, this, [this](const Decimal& rate) {
        // Stores an optional that holds the rate, even when that is 0. This differs from nullopt:
        // the box stays ticked and the row stays visible, since both depend on has_value().
        SaleActions(m_model).updateLot(m_lotID, [&](Lot& lot) { lot.commissionOverride = rate; });
    });
    m_chargeRows->addRow(tr("Commission for this lot"), m_ownRateField);
    return box;
}

QWidget* LotEditor::notesSection()
{
    QGroupBox* box = section(tr("Internal notes"));
    auto* rows = formIn(box);
    rows->addRow(noteInput(tr("Internal notes"), 70, &Lot::notes));
    rows->addRow(caption(tr("Never exported or printed.")));
    return box;
}

// MARK: following the library

void LotEditor::noticeChange(const LibraryChange& change)
{
    // Only marked here. The flag lasts until showConsignors() rebuilds the choices, so the list is
    // not sorted again on refreshes that have nothing to do with consignors.
    if (change.touchesConsignors())
        m_consignorsStale = true;
    // A keystroke elsewhere (another lot, the sale's name) leaves the form alone.
    if (change.touches(m_reads))
        m_refresh->invalidate();
}

bool LotEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Left: the field shows the library again (it may have changed under
    // it, by an undo say).
    if (event->type() == QEvent::FocusOut)
        m_refresh->invalidate();
    // The event is only observed, never swallowed, so the field still does its own work on losing
    // the focus.
    return QScrollArea::eventFilter(watched, event);
}

void LotEditor::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    // A lot just made: what the user types next is its title.
    if (m_model.takeTypingTarget(m_lotID)) {
        // Setting the focus from code does not scroll the area, so the title is brought into view
        // first.
        ensureWidgetVisible(m_title);
        m_title->setFocus(Qt::OtherFocusReason);
    }
}

// Selects by looking the ID up in m_consignorChoices. nullopt is found at 0, "None"; an ID not in
// the list gives -1, which clears the selection. setCurrentIndex() does not raise activated, so
// neither case writes to the lot.
void LotEditor::showConsignors(const std::optional<QUuid>& consignorID)
{
    if (m_consignorsStale) {
        m_consignorsStale = false;
        // Both lists start with the entry for no consignor and grow together, which keeps row and
        // ID at the same index. The click handler relies on that.
        QList<std::optional<QUuid>> choices{std::nullopt};
        QStringList texts{tr("None")};
        for (const Consignor& consignor : m_model.library().sortedConsignors(m_model.locale())) {
            choices << consignor.id;
            texts << choiceText(consignor);
        }
        QStringList shown;
        for (int i = 0; i < m_consignor->count(); ++i)
            shown << m_consignor->itemText(i);
        // The texts are compared as well as the IDs, because a renamed consignor keeps its ID. An
        // unchanged list is left alone, so the picker is not emptied and refilled for nothing.
        if (choices != m_consignorChoices || texts != shown) {
            m_consignorChoices = choices;
            m_consignor->clear();
            m_consignor->addItems(texts);
        }
    }
    // A consignor that is gone shows blank and stays stored.
    m_consignor->setCurrentIndex(int(m_consignorChoices.indexOf(consignorID)));
}

// findText() returns -1 for a unit not among the choices, which clears the picker without raising
// activated. The match is exact and case-sensitive: a stored "IN" does not select "in".
void LotEditor::showUnit(QComboBox* picker, const QString& unit)
{
    // A unit with no choice (from an imported catalog) shows blank and
    // stays stored until the user picks one.
    picker->setCurrentIndex(picker->findText(unit, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void LotEditor::refresh()
{
    const Library& library = m_model.library();
    const Lot* lot = library.lot(m_lotID);
    // Starts the record of what is read afresh: this lot only, with showRows() adding sales and
    // linked lots. The lot's own ID stays in even when it is gone, so that its return by an undo
    // can be noticed.
    m_reads.lotIDs = {m_lotID};
    m_reads.saleIDs.clear();
    // Set around both steps, since filling the inputs raises their change signals. The note fields
    // check it before writing.
    m_applying = true;
    // Called with null too: each binding then gives its fallback, so no input keeps the values of
    // a lot that is gone. showRows() needs a real lot and is skipped in that case.
    showFields(lot);
    m_page->setVisible(lot != nullptr);
    if (lot)
        showRows(*lot, library);
    m_applying = false;
}

void LotEditor::showFields(const Lot* lot)
{
    // A field is set only when it lacks the focus and its text differs. setText() moves the cursor
    // and drops the selection and the undo history, so even an equal text would disturb the user.
    for (const auto& [edit, field] : std::as_const(m_texts))
        if (const QString& text = field.read(lot); !edit->hasFocus() && edit->text() != text) {
            edit->setText(text);
            edit->setCursorPosition(0); // a long title shows its start
        }
    // The same two tests as for the single-line fields. setPlainText() would put the cursor back
    // at the start and clear the undo history.
    for (const auto& [edit, field] : std::as_const(m_notes))
        if (const QString& text = field.read(lot); !edit->hasFocus() && edit->toPlainText() != text)
            edit->setPlainText(text);
    // Money fields keep the text being typed themselves.
    for (const auto& [edit, field] : std::as_const(m_amounts))
        edit->setValue(field.read(lot));
    for (const auto& [edit, field] : std::as_const(m_plainAmounts)) {
        // Passed on at each refresh, since the currency given when the row was built may have
        // changed.
        edit->setCurrency(m_model.currency());
        edit->setValue(field.read(lot));
    }
    for (const auto& [picker, field] : std::as_const(m_units))
        showUnit(picker, field.read(lot));
    if (!m_quantity->hasFocus())
        m_quantity->setQuantity(m_quantityField->read(lot));
    showConsignors(m_consignorField->read(lot));
}

void LotEditor::showRows(const Lot& lot, const Library& library)
{
    // The lot number and the result belong to a sale. Outside one their rows are hidden, but a
    // stored number is left as it is.
    const bool inSale = lot.saleID.has_value();
    m_catalogRows->setRowVisible(m_lotNumber, inSale);
    // The limit itself is allowed: a count of 10 shows no warning, 11 does. Outside a sale the
    // warning stays hidden however long the number is, since its field is hidden too.
    m_catalogRows->setRowVisible(m_lotNumberWarning, inSale && Text::graphemeCount(lot.lotNumber) > lotNumberLimit);

    const qsizetype titleLength = Text::graphemeCount(lot.title);
    m_titleCounter->setText(tr("%1 of %2 characters for %3").arg(titleLength).arg(titleLimit).arg(liveAuctioneers));
    // 49 keeps the secondary tone and 50 turns amber. The tone is set each time, so it goes back
    // once the title is shortened.
    m_titleCounter->setTone(titleLength > titleLimit ? Tone::of(Palette::amber()) : Tone::secondary());

    m_descriptionRows->setRowVisible(m_descriptionWarning, Text::graphemeCount(lot.description) > descriptionLimit);
    // The high estimate comes first: high 200 with low 300 warns, while equal estimates do not.
    m_estimateRows->setRowVisible(m_estimatesWarning, lessThan(lot.highEstimate, lot.lowEstimate));
    // Low 100 with start 150 warns; a start of 100 is still accepted. If either is blank, no
    // warning shows.
    m_estimateRows->setRowVisible(m_startPriceWarning, lessThan(lot.lowEstimate, lot.startPrice));

    m_result->setVisible(inSale);
    if (inSale) {
        m_result->showLot(lot, library);
        // Safe to dereference only inside this branch, as inSale means that saleID holds a value.
        m_reads.saleIDs << *lot.saleID;
        // A linked lot that is gone is read too: an undo may bring it back.
        for (const std::optional<QUuid>& link : {lot.relistedTo, lot.relistedFrom})
            if (link) {
                // Added before the lookup, so the ID is recorded whether or not the lot exists.
                // Its sale can only be added when the lot is found. A lot with just relistedTo set
                // thus reads two lots and up to two sales.
                m_reads.lotIDs << *link;
                if (const Lot* linked = library.lot(link); linked && linked->saleID)
                    m_reads.saleIDs << *linked->saleID;
            }
    }

    // At a charge of 0 the row is only hidden; a label already typed stays stored and shows again
    // once there is a charge.
    m_chargeRows->setRowVisible(m_otherChargeLabel, lot.otherCharge > Decimal(0));
    m_ownRate->setChecked(lot.commissionOverride.has_value());
    m_chargeRows->setRowVisible(m_ownRateField, lot.commissionOverride.has_value());
    // Set even while the row is hidden, where it is 0, so the field does not hold a rate from
    // before the override was removed.
    m_ownRateField->setValue(lot.commissionOverride.value_or(Decimal(0)));

    m_photos->showPhotos(lot.photos);
    // A lot without a number borrows 12 as a sample, so the footer can still show what an exported
    // file name looks like.
    m_photosFooter->setText(tr("Drag photos here from your file manager. Right-click a photo to reorder or remove "
                               "it. Exports name them by lot number (%1, …).")
                                .arg(CatalogExporter::photoFileName(
                                    lot.lotNumber.isEmpty() ? QStringLiteral("12") : lot.lotNumber, 1)));
}
