#include "Quillmarsh/lots/QuantityStepper.h"

#include <algorithm>
#include <limits>

namespace {
bool inRange(long long value) { return value >= QuantityStepper::lowest && value <= QuantityStepper::highest; }
} // namespace

QuantityStepper::QuantityStepper(QWidget* parent)
    : BoundedStepper(lowest, highest, parent)
{
    connect(this, &QSpinBox::valueChanged, this, [this](int value) {
        if (inRange(value))
            emit quantityEdited(value);
    });
}

void QuantityStepper::setQuantity(long long quantity)
{
    // The range widens to show a stored value outside it; what the user
    // enters is held to 1–9999 by validate and stepBy.
    showNumber(int(std::clamp<long long>(quantity, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

QValidator::State QuantityStepper::validate(QString& input, int& position) const
{
    const QValidator::State state = QSpinBox::validate(input, position);
    if (state != QValidator::Acceptable)
        return state;
    const int typed = valueFromText(input);
    return inRange(typed) || typed == value() ? state : QValidator::Invalid;
}

void QuantityStepper::stepBy(int steps)
{
    setValue(std::clamp(value() + steps, lowest, highest));
    selectAll();
}
