/*
 * Keeps the field and the model's search text equal in both directions: an edit goes to the model,
 * and a change the model announces comes back into the field.
 */
#include "Quillmarsh/lots/LotSearchField.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/Symbols.h"

LotSearchField::LotSearchField(ModelState& model, QWidget* parent)
    : QLineEdit(model.lotSearch(), parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("lotSearch"));
    setPlaceholderText(tr("Search lots"));
    setAccessibleName(tr("Search lots"));
    setClearButtonEnabled(true);
    addAction(Symbols::toolIcon(QStringLiteral("magnifyingglass"), this), QLineEdit::LeadingPosition);
    setFixedWidth(220);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setLotSearch(text); });
    // The clear button changes the text without an edit of the user's own.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty() && !m_model.lotSearch().isEmpty())
            m_model.setLotSearch(text);
    });
    // Equal text is not set again, because setText() moves the cursor to the end and clears the
    // undo history, which would disturb someone typing.
    connect(&model, &ModelState::lotSearchChanged, this, [this] {
        if (text() != m_model.lotSearch())
            setText(m_model.lotSearch());
    });
}
