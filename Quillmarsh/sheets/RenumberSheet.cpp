/*
 * Builds a dialog that previews new numbers for the lots of one sale and then applies them. An
 * edit to the start, step or prefix, or a change to the model's lots, leads to refresh(), which
 * counts the sale's lots again and rewrites the explanation, the preview and the button's state.
 * The field values are not stored: refresh() and renumber() each read them when they run. The
 * library is changed only through SaleActions in renumber(), which then closes the dialog.
 */
#include "Quillmarsh/sheets/RenumberSheet.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/GroupedForm.h"
#include "Quillmarsh/shell/SheetParts.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/LotNumbers.h"
#include "QuillmarshKit/ledger/Text.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A stepper whose label carries its number: "Start at 1", from one
// translated text with %1 where the number stands.
QSpinBox* stepper(const QString& label, int minimum, int maximum)
{
    auto* box = new QSpinBox;
    // "Start at %1" gives the prefix "Start at " and an empty suffix; a translation with words
    // after the number puts them in the suffix. The 2 skips the marker itself, and a label without
    // a marker becomes the prefix whole.
    const qsizetype at = label.indexOf(QStringLiteral("%1"));
    box->setPrefix(at < 0 ? label : label.left(at));
    box->setSuffix(at < 0 ? QString() : label.mid(at + 2));
    box->setRange(minimum, maximum);
    box->setAccessibleName(box->prefix().trimmed());
    // No digit grouping: lot numbers have none.
    box->setGroupSeparatorShown(false);
    box->setMinimumWidth(180);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

} // namespace

RenumberSheet::RenumberSheet(const QUuid& saleID, ModelState& model, QWidget* parent)
    : QDialog(parent)
    , m_saleID(saleID)
    , m_model(model)
{
    setWindowTitle(tr("Renumber Lots"));
    setFixedWidth(fixedWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(14);
    column->addWidget(SheetParts::title(tr("Renumber Lots")));
    m_explanation = SheetParts::secondaryLine(QString());
    column->addWidget(m_explanation);

    QGroupBox* fields = GroupedForm::section(QString());
    QFormLayout* form = GroupedForm::addRows(fields);
    column->addWidget(fields);
    m_start = stepper(tr("Start at %1"), 0, 99999);
    m_start->setValue(1);
    form->addRow(m_start);
    // Zero and negative steps can't be entered, while a start of 0 can.
    m_step = stepper(tr("Step %1"), 1, 100);
    m_step->setValue(1);
    form->addRow(m_step);
    m_prefix = new QLineEdit;
    m_prefix->setPlaceholderText(tr("e.g. A-"));
    m_prefix->setAccessibleName(tr("Prefix (optional)"));
    form->addRow(tr("Prefix (optional)"), m_prefix);
    m_preview = new StyledText(QString(), Style::font(Style::TextStyle::body));
    m_preview->setAccessibleName(tr("Lots become"));
    form->addRow(tr("Lots become"), m_preview);

    column->addWidget(
        GroupedForm::caption(tr("Do this before you export the catalog: results come back by lot number.")));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SheetParts::cancelButton(this));
    m_renumber = SheetParts::defaultButton(tr("Renumber"), [this] { renumber(); });
    buttons->addWidget(m_renumber);
    column->addLayout(buttons);

    // The steppers clamp what they are given; only the preview follows them.
    connect(m_start, &QSpinBox::valueChanged, this, &RenumberSheet::refresh);
    connect(m_step, &QSpinBox::valueChanged, this, &RenumberSheet::refresh);
    // textEdited is emitted for the user's typing and not for setText(), so code that sets the
    // prefix must call refresh() itself.
    connect(m_prefix, &QLineEdit::textEdited, this, &RenumberSheet::refresh);
    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    whenChanged(m_model, {.lots = true}, this, [this] { m_refresh->invalidate(); });
    // Comes last because refresh() writes to the explanation, the preview and the button without
    // checking that they exist.
    refresh();
}

QString RenumberSheet::previewText(qsizetype count, qint64 start, qint64 step, const QString& prefix)
{
    // The limit of 4 and the test for 5 belong together: 4 lots are listed in full, while 6 lots
    // give four numbers and then ", …".
    QString text = LotNumbers::sequence(std::min<qsizetype>(count, 4), start, step, prefix).join(QStringLiteral(", "));
    if (count >= 5)
        text += QStringLiteral(", …");
    return text;
}

void RenumberSheet::refresh()
{
    // Counted from zero each time, because the sale can gain or lose lots while the dialog is
    // open.
    m_count = 0;
    for (const Lot& lot : m_model.library().lots)
        if (lot.saleID == m_saleID)
            ++m_count;
    m_explanation->setText(tr("Numbers all %n lots again in their current order, which closes gaps and turns 27A "
                              "into a whole number.",
                              nullptr, int(m_count)));
    // The prefix as typed, blanks and all; the lots get it trimmed.
    m_preview->setText(previewText(m_count, m_start->value(), m_step->value(), m_prefix->text()));
    m_renumber->setEnabled(m_count > 0);
}

void RenumberSheet::renumber()
{
    SaleActions(m_model).renumberLots(m_saleID, m_start->value(), m_step->value(),
                                      Text::trimSpacesAndTabs(m_prefix->text()).toString());
    m_model.showToast(tr("Lots renumbered"));
    accept();
}

void RenumberSheet::showEvent(QShowEvent* event)
{
    // Done here rather than in the constructor, so the height is fitted to the texts that
    // refresh() has set by then.
    SheetParts::fitHeight(this);
    QDialog::showEvent(event);
}
