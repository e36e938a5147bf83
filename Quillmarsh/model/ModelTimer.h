#pragma once

#include <chrono>
#include <functional>
#include <memory>

// A restartable single-shot timer on the main thread. The model owns its
// timers, so a timer never fires after the model is gone.
class ModelTimer
{
public:
    virtual ~ModelTimer() = default;
    virtual void start() = 0; // starts, or restarts the full interval
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

using TimerFactory =
    std::function<std::unique_ptr<ModelTimer>(std::chrono::milliseconds interval, std::function<void()> timeout)>;

// Precise QTimer-based timers on the current thread's event loop.
TimerFactory realTimers();
