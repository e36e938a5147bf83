/*
 * Keeps the fixed ends apart from the spin box's own range, which showNumber may widen.
 */
#include "Quillmarsh/shell/BoundedStepper.h"

#include <QSignalBlocker>

#include <algorithm>

BoundedStepper::BoundedStepper(int lowest, int highest, QWidget* parent)
    : QSpinBox(parent)
    , m_lowest(lowest)
    , m_highest(highest)
{
    setRange(lowest, highest);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void BoundedStepper::showNumber(int number)
{
    const QSignalBlocker quiet(this);
    // The range goes first, as setValue clamps to it. With ends 1 and 10, showing 15 makes the
    // range 1 to 15; showing 5 later brings back 1 to 10.
    setRange(std::min(m_lowest, number), std::max(m_highest, number));
    setValue(number);
}

QAbstractSpinBox::StepEnabled BoundedStepper::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < m_highest)
        enabled |= StepUpEnabled;
    if (value() > m_lowest)
        enabled |= StepDownEnabled;
    return enabled;
}
