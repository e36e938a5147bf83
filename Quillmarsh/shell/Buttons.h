#pragma once

#include <QPushButton>
#include <QString>

#include <functional>

// Push buttons that run an action.
namespace Buttons {

// The standard style.
QPushButton* standard(const QString& title, std::function<void()> action);
// The filled style, the accent behind white text; the default button.
QPushButton* prominent(const QString& title, std::function<void()> action);

} // namespace Buttons
