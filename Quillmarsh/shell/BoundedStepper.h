#pragma once

#include <QSpinBox>

// A stepper held to a fixed range that still shows a stored number outside
// it as it is: the range widens to hold that number, while the steps offered
// stop at the fixed ends.
class BoundedStepper : public QSpinBox
{
    Q_OBJECT

public:
    BoundedStepper(int lowest, int highest, QWidget* parent = nullptr);

    // Shows `number` without a signal and without changing it.
    void showNumber(int number);

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_lowest;
    int m_highest;
};
