#pragma once

#include <QWidget>

class ModelState;
class PercentField;
class TermsEditor;
class ViewRefresh;

// The settings window's Default Terms tab: the buyer's premium that new
// sales start with, and the contract terms that new consignors start with.
// Edits go into the library in place, without an undo step, and are saved
// only when they changed it; consignors and sales that exist keep their own.
class DefaultTermsSettings : public QWidget
{
    Q_OBJECT

public:
    explicit DefaultTermsSettings(ModelState& model, QWidget* parent = nullptr);

    PercentField* premium() const { return m_premium; }
    TermsEditor* terms() const { return m_terms; }

private:
    ModelState& m_model;
    ViewRefresh* m_refresh = nullptr;
    PercentField* m_premium = nullptr;
    TermsEditor* m_terms = nullptr;
};
