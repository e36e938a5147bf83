/*
 * Builds a page with a premium field above a terms editor, both working on defaults held in the
 * library. A new premium goes through editWithoutUndo into the library, and comes back the other
 * way: a house change invalidates m_refresh, whose callback reads the rate again. The terms editor
 * gets a pair of functions instead, one to read the terms and one to store them.
 */
#include "Quillmarsh/settings/DefaultTermsSettings.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/GroupedForm.h"
#include "Quillmarsh/shell/PercentField.h"
#include "Quillmarsh/shell/TermsEditor.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

DefaultTermsSettings::DefaultTermsSettings(ModelState& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QWidget;
    top->setFixedHeight(80);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(16, 12, 16, 4);
    QGroupBox* box = GroupedForm::section(QString());
    QFormLayout* rows = GroupedForm::addRows(box);
    m_premium = new PercentField(tr("Buyer’s premium for new sales"));
    m_premium->setObjectName(QStringLiteral("defaultPremiumRate"));
    rows->addRow(m_premium->title(), m_premium);
    topLayout->addWidget(box);
    layout->addWidget(top);
    connect(m_premium, &PercentField::valueEdited, this, [this](const Decimal& rate) {
        m_model.editWithoutUndo([&rate](Library& l) { l.defaultPremiumRate = rate; });
    });

    // Both functions go to the model at each call, so a read gives the terms stored at that
    // moment.
    TermsBinding defaults{
        [this] { return m_model.library().defaultTerms; },
        [this](const ContractTerms& terms) {
            m_model.editWithoutUndo([&terms](Library& l) { l.defaultTerms = terms; });
        },
    };
    m_terms = new TermsEditor(model,
                              std::move(defaults),
                              tr("New consignors start with these terms. Changing them here doesn’t change consignors "
                                 "you already have."));
    layout->addWidget(m_terms, 1);

    m_refresh = new ViewRefresh(this, [this] { m_premium->setValue(m_model.library().defaultPremiumRate); });
    whenChanged(m_model, {.house = true}, this, [this] { m_refresh->invalidate(); });
    // The first value is set directly, since m_refresh is invalidated here only by a later change.
    m_premium->setValue(m_model.library().defaultPremiumRate);
}
