#pragma once

#include "Quillmarsh/shell/BoundedStepper.h"

// A lot's quantity, typed or stepped from 1 to 9999. A stored quantity
// outside that range (one read from an imported catalog, say) is shown as
// it is and never written back: the field refuses typing that leaves the
// range, and a step from such a value lands inside it.
class QuantityStepper : public BoundedStepper
{
    Q_OBJECT

public:
    static constexpr int lowest = 1;
    static constexpr int highest = 9999;

    explicit QuantityStepper(QWidget* parent = nullptr);

    // The stored quantity, shown without a signal.
    void setQuantity(long long quantity);

signals:
    // The user typed or stepped to a quantity in the range.
    void quantityEdited(int quantity);

protected:
    QValidator::State validate(QString& input, int& position) const override;
    void stepBy(int steps) override;
};
