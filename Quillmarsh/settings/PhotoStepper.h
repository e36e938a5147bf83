#pragma once

#include "Quillmarsh/shell/BoundedStepper.h"

// Which of a lot's photos a column names: stepped from 1 to 50 and never
// beyond. A stored number outside that range is shown as it is, and the
// first step brings it inside.
class PhotoStepper : public BoundedStepper
{
    Q_OBJECT

public:
    static constexpr int lowest = 1;
    static constexpr int highest = 50;

    explicit PhotoStepper(QWidget* parent = nullptr);

    void stepBy(int steps) override;
};
