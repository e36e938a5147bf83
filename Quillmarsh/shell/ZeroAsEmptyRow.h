#pragma once

#include "QuillmarshKit/ledger/Decimal.h"

#include <QString>
#include <QWidget>

class MoneyField;
class StyledText;

// A MoneyField bound to a plain amount through zeroAsEmpty: 0 reads as no
// amount (the field shows its placeholder "0") and an emptied field stores 0.
class ZeroAsEmptyRow : public QWidget
{
    Q_OBJECT

public:
    QString title() const;
    Decimal value() const { return m_value; }
    void setValue(const Decimal& value);
    MoneyField* field() const { return m_field; }

signals:
    void valueEdited(const Decimal& value);

protected:
    ZeroAsEmptyRow(const QString& title, int fieldWidth, StyledText* unit, QWidget* parent);
    StyledText* unit() const { return m_unit; }

private:
    MoneyField* m_field;
    StyledText* m_unit;
    Decimal m_value;
};
