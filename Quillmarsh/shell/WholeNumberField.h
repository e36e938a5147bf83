#pragma once

#include <QLineEdit>

#include <optional>

// A text field bound to an optional whole number, in the field's locale:
// empty text means none. Typing stores only what reads as a whole number;
// other text shows in red and stores nothing. The stored number comes back
// when the field loses the focus.
class WholeNumberField : public QLineEdit
{
    Q_OBJECT

public:
    explicit WholeNumberField(QWidget* parent = nullptr);

    std::optional<int> value() const { return m_value; }
    // Shown at once unless the field has the focus.
    void setValue(const std::optional<int>& value);
    bool isUnreadable() const { return m_unreadable; }

signals:
    void valueEdited(const std::optional<int>& value);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void edited(const QString& text);
    void showValue();
    void markUnreadable(bool unreadable);

    std::optional<int> m_value;
    bool m_unreadable = false;
};
