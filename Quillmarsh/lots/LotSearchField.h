#pragma once

#include <QLineEdit>

class AppModel;

// The lot search, bound both ways to the model's search text, which every
// lot list that searches shares.
class LotSearchField : public QLineEdit
{
    Q_OBJECT

public:
    explicit LotSearchField(AppModel& model, QWidget* parent = nullptr);

private:
    AppModel& m_model;
};
