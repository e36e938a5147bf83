#pragma once

// moc in Qt 6.4 cannot parse the standard library's C++20 concepts, which
// Decimal.h pulls in; moc needs only the name.
#ifndef Q_MOC_RUN
#include "QuillmarshKit/ledger/Decimal.h"
#endif

#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class StyledText;

// A text field bound to an optional amount: the user types freely, and the
// field shows the amount in a tidy form whenever it does not have the focus.
// Text that is not a non-negative number is shown in red and stores nothing.
// The title is the field's accessible name; a form shows it as the row label.
class MoneyField : public QLineEdit
{
    Q_OBJECT

public:
    explicit MoneyField(const QString& title, const QString& prompt = {}, QWidget* parent = nullptr);

    QString title() const { return accessibleName(); }

    std::optional<Decimal> value() const { return m_value; }
    // A change from outside: shown at once unless the field has the focus,
    // so typing is never rewritten under the user's hands.
    void setValue(const std::optional<Decimal>& value);

    // "" for no amount, else 0 to 2 fraction digits with the locale's marks.
    static QString amountText(const std::optional<Decimal>& amount, const QLocale& locale);
    QString amountText(const std::optional<Decimal>& amount) const { return amountText(amount, locale()); }

    // Neither blank nor a number of at least 0.
    static bool isInvalid(QStringView text);
    bool isInvalid() const { return isInvalid(text()); }

signals:
    // The user's typing changed the stored amount.
    void valueEdited(const std::optional<Decimal>& value);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void edited(const QString& text);
    void showAmount();
    void markInvalid();

    std::optional<Decimal> m_value;
};

// A MoneyField bound to a plain amount through zeroAsEmpty: 0 reads as no
// amount (the field shows its placeholder "0") and an emptied field stores 0.
class ZeroAsEmptyRow : public QWidget
{
    Q_OBJECT

public:
    QString title() const { return m_field->title(); }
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

// A rate: the field and "%". Placed in a form row labelled with title().
class PercentField : public ZeroAsEmptyRow
{
    Q_OBJECT

public:
    explicit PercentField(const QString& title, QWidget* parent = nullptr);
};

// An amount with the currency code after it. Placed in a form row labelled
// with title().
class AmountRow : public ZeroAsEmptyRow
{
    Q_OBJECT

public:
    AmountRow(const QString& title, const QString& currency, QWidget* parent = nullptr);
    void setCurrency(const QString& currency);
};

// The square thumbnail of a lot's photo, or a placeholder when there is no
// photo or no image for it.
class LotThumb : public QWidget
{
public:
    // Gives the thumbnail of a photo, or a null image.
    using Thumbnails = std::function<QImage(const QUuid& photo)>;

    LotThumb(Thumbnails thumbnails, const std::optional<QUuid>& photo, int size, QWidget* parent = nullptr);

    void setPhoto(const std::optional<QUuid>& photo);
    std::optional<QUuid> photo() const { return m_photo; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Thumbnails m_thumbnails;
    std::optional<QUuid> m_photo;
};

namespace Fields {
// Lets a list or table grow with the room offered, never below `minimumHeight`.
void fillHeight(QWidget* view, int minimumHeight);
} // namespace Fields
