#include "Quillmarsh/settings/PhotoStepper.h"

#include <QLineEdit>

#include <algorithm>

PhotoStepper::PhotoStepper(QWidget* parent)
    : BoundedStepper(lowest, highest, parent)
{
    // A stepper: the number is stepped, not typed.
    lineEdit()->setReadOnly(true);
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
