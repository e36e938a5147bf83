#include "Quillmarsh/settings/PhotoStepper.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

PhotoStepper::PhotoStepper(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(lowest, highest);
    // A stepper: the number is stepped, not typed.
    lineEdit()->setReadOnly(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void PhotoStepper::showNumber(int number)
{
    const QSignalBlocker quiet(this);
    setRange(std::min(lowest, number), std::max(highest, number));
    setValue(number);
}

void PhotoStepper::stepBy(int steps)
{
    const int from = value();
    const int to = std::clamp(from + steps, lowest, highest);
    // From outside the range, a step only ever moves towards it.
    if (to == from || (steps > 0 && to < from) || (steps < 0 && to > from))
        return;
    setRange(lowest, highest);
    setValue(to);
}

QAbstractSpinBox::StepEnabled PhotoStepper::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < highest)
        enabled |= StepUpEnabled;
    if (value() > lowest)
        enabled |= StepDownEnabled;
    return enabled;
}
