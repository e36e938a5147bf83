/*
 * Implements ModelTimer over a single-shot QTimer and hands out a factory for such timers.
 * Starting one that is running begins the full interval again.
 */
#include "Quillmarsh/model/ModelTimer.h"

#include <QTimer>

namespace {

class QtModelTimer final : public ModelTimer
{
public:
    QtModelTimer(std::chrono::milliseconds interval, std::function<void()> timeout)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(interval);
        // Connected without a context object; the connection ends with m_timer, so destroying the
        // wrapper ends the callbacks.
        QObject::connect(&m_timer, &QTimer::timeout, std::move(timeout));
    }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

TimerFactory realTimers()
{
    return [](std::chrono::milliseconds interval, std::function<void()> timeout) -> std::unique_ptr<ModelTimer> {
        return std::make_unique<QtModelTimer>(interval, std::move(timeout));
    };
}
