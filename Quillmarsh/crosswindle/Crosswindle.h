#pragma once

#include "CrosswindleKit/CrosswindleConfig.h"

#include <QWidget>

class WindowOpener;
struct AppInfo;

// The application's side of the list of the maker's other applications:
// its fixed configuration, the view, the window and a footer line.

// The list configured for this application. It never goes online: the list
// shows the cached feed when a valid one is there, else the built-in copy.
class CrosswindleView : public QWidget
{
    Q_OBJECT

public:
    explicit CrosswindleView(QWidget* parent = nullptr);

    // Made once, on first use.
    static const CrosswindleConfig& config();
    // The list, the footer and the menu item speak the language the
    // application itself is shown in; called once at start.
    static void useLanguagesOf(const AppInfo& app);
};

// The window "More Mac Apps" (WindowID::crosswindle): a CrosswindleView,
// 440 × 400, not resizable, with a title bar and a close button only. The
// window router makes it once, centred, and keeps it when closed, so Help ›
// "More Mac Apps…" and the footer's button show the one window where it was
// left.
namespace CrosswindleWindow {

inline constexpr int width = 440;
inline constexpr int height = 400;

// A new window, not yet shown.
QWidget* make();

} // namespace CrosswindleWindow

// "Quillmarsh is made by …" with a button that opens the window "More Mac
// Apps" through `windows`.
class CrosswindleFooter : public QWidget
{
    Q_OBJECT

public:
    explicit CrosswindleFooter(WindowOpener* windows, QWidget* parent = nullptr);
};
