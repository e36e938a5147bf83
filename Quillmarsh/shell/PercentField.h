#pragma once

#include "Quillmarsh/shell/ZeroAsEmptyRow.h"

// A rate: the field and "%". Placed in a form row labelled with title().
class PercentField : public ZeroAsEmptyRow
{
    Q_OBJECT

public:
    explicit PercentField(const QString& title, QWidget* parent = nullptr);
};
