/*
 * Replaces real timers by ones that fire only inside advance(). The factory's timers enter
 * themselves in the clock's list and leave it when destroyed, so the clock must outlive them.
 */
#pragma once

#include "Quillmarsh/model/ModelTimer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Timers that run on a clock the test advances by hand.
class FakeClock
{
public:
    class Timer final : public ModelTimer
    {
    public:
        Timer(FakeClock* clock, std::chrono::milliseconds interval, std::function<void()> timeout)
            : m_clock(clock), m_interval(interval), m_timeout(std::move(timeout))
        {
            m_clock->m_timers.push_back(this);
        }
        ~Timer() override { std::erase(m_clock->m_timers, this); }
        // On a running timer this starts the interval over from the present moment.
        void start() override { m_due = m_clock->m_now + m_interval; }
        void stop() override { m_due.reset(); }
        bool isActive() const override { return m_due.has_value(); }

    private:
        friend class FakeClock;
        FakeClock* m_clock;
        std::chrono::milliseconds m_interval;
        std::function<void()> m_timeout;
        std::optional<std::chrono::milliseconds> m_due;
    };

    TimerFactory factory()
    {
        return [this](std::chrono::milliseconds interval, std::function<void()> timeout) -> std::unique_ptr<ModelTimer> {
            return std::make_unique<Timer>(this, interval, std::move(timeout));
        };
    }

    // Fires every timer that falls due, in order, at its own moment.
    void advance(std::chrono::milliseconds step)
    {
        const auto target = m_now + step;
        // The list is searched afresh after each callback, which may start, stop or add timers.
        // With timers due at 100 and 250, advance(300) from 0 fires both; one restarted for 100 ms
        // at 100 fires at 200, between them. On a tie the timer created first goes first.
        for (;;) {
            Timer* next = nullptr;
            for (Timer* t : m_timers)
                if (t->m_due && *t->m_due <= target && (!next || *t->m_due < *next->m_due))
                    next = t;
            if (!next)
                break;
            m_now = *next->m_due;
            // Cleared before the callback, so the timer fires once and the callback may start it
            // again.
            next->m_due.reset();
            next->m_timeout();
        }
        m_now = target;
    }

private:
    std::chrono::milliseconds m_now{0};
    std::vector<Timer*> m_timers;
};
