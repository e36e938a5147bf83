#pragma once

#include <QLineEdit>

class ModelState;

// The lot search, bound both ways to the model's search text, which every
// lot list that searches shares.
class LotSearchField : public QLineEdit
{
    Q_OBJECT

public:
    explicit LotSearchField(ModelState& model, QWidget* parent = nullptr);

private:
    ModelState& m_model;
};
