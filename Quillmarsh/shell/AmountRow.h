#pragma once

#include "Quillmarsh/shell/ZeroAsEmptyRow.h"

// An amount with the currency code after it. Placed in a form row labelled
// with title().
class AmountRow : public ZeroAsEmptyRow
{
    Q_OBJECT

public:
    AmountRow(const QString& title, const QString& currency, QWidget* parent = nullptr);
    void setCurrency(const QString& currency);
};
