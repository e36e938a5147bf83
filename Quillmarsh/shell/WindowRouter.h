#pragma once

#include "Quillmarsh/model/WindowOpener.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// The application's windows by id. Each id names one window at most: it is
// made the first time it opens, centred on the screen, and kept when the
// user closes it, so it comes back where they left it. A part of the
// application adds its window by providing a maker under a new id.
class WindowRouter final : public WindowOpener
{
public:
    using Maker = std::function<QWidget*()>;

    WindowRouter();
    ~WindowRouter() override; // the windows it made go with it
    WindowRouter(const WindowRouter&) = delete;
    WindowRouter& operator=(const WindowRouter&) = delete;

    // How the window `id` is made; replaces an earlier maker for the id.
    void provide(const QString& id, Maker make);
    bool provides(const QString& id) const { return m_makers.contains(id); }

    // Shows, raises and activates the window, making it first when needed.
    bool open(const QString& id) override;
    // The window if it was made, else null.
    QWidget* window(const QString& id) const;
    // Whether any of the windows is on screen.
    bool hasVisibleWindows() const;
    // Brings the application forward: the window "main" when it is on
    // screen, else the first of the others that is.
    void activate();

private:
    QHash<QString, Maker> m_makers;
    QList<QString> m_order; // the ids as provided, for activate()
    QHash<QString, QPointer<QWidget>> m_windows;
};
