#pragma once

#include <functional>

#include "clock_timer.h"

namespace zynt {

// A timer backend on simulated time: advance() delivers the events that fall
// due, one at a time, each a full interval after the last (re)start.
class FakeClock : public TimerBackend {
public:
    void start(int intervalMs) override {
        m_running = true;
        m_interval = intervalMs;
        m_due = m_now + intervalMs;
        ++starts;
    }
    void stop() override { m_running = false; }

    // Moves time on by ms, firing onTick for every event due on the way.
    void advance(long ms) {
        const long end = m_now + ms;
        while (m_running && m_due <= end) {
            m_now = m_due;
            m_due += m_interval;
            ++events;
            if (onTick) onTick();
        }
        m_now = end;
    }

    bool running() const { return m_running; }
    long now() const { return m_now; }
    long due() const { return m_due; }

    std::function<void()> onTick;
    int events = 0;
    int starts = 0;

private:
    bool m_running = false;
    int m_interval = 0;
    long m_now = 0;
    long m_due = 0;
};

}  // namespace zynt
