#pragma once

#include <QLatin1StringView>
#include <QString>

// The ids of the windows every build of the application has. Later parts add
// their own (the update windows) by providing a window under a new id.
namespace WindowID {
inline constexpr QLatin1StringView main{"main"};
inline constexpr QLatin1StringView help{"help"};
inline constexpr QLatin1StringView settings{"settings"};
// "More Mac Apps", the list of the maker's other applications.
inline constexpr QLatin1StringView crosswindle{"crosswindle"};
} // namespace WindowID

// Opens the application's windows by id: shows the window when it exists,
// else makes it, and brings it to the front. The shell provides the real
// one and hands it to the model like UiServices; the model holds it for the
// views (a menu item, the welcome sheet's Help button) and opens no window
// itself. Tests provide a fake that notes what was opened.
class WindowOpener
{
public:
    virtual ~WindowOpener() = default;

    // False when no window has that id.
    virtual bool open(const QString& id) = 0;
};
