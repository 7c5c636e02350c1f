#pragma once

namespace zynt {

// What actually delivers timer events: a QTimer in the windows, a fake clock
// in tests, nothing at all in the batch runner.
class TimerBackend {
public:
    virtual ~TimerBackend() = default;
    // Starts a fresh period: the next event comes one full interval from now.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

// The clock timer's rules: switching it on while it is on, or setting the
// interval it already has, changes nothing; switching it on, or changing the
// interval while it is on, starts a fresh period.
class ClockTimer {
public:
    static constexpr int kStartInterval = 200;

    explicit ClockTimer(TimerBackend& backend) : m_backend(backend) {}

    bool enabled() const { return m_enabled; }
    int interval() const { return m_interval; }

    void setEnabled(bool on);
    void setInterval(int intervalMs);

private:
    TimerBackend& m_backend;
    bool m_enabled = false;
    int m_interval = kStartInterval;
};

class NullTimerBackend : public TimerBackend {
public:
    void start(int) override {}
    void stop() override {}
};

}  // namespace zynt
