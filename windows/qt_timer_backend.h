#pragma once

#include <QTimer>
#include <functional>

#include "clock_timer.h"

namespace zynt {

// The clock timer's events from a QTimer on the user-interface thread.
// QTimer::start restarts a running timer; ClockTimer already keeps a second
// switch-on from reaching here.
class QtTimerBackend : public TimerBackend {
public:
    QtTimerBackend();

    void start(int intervalMs) override;
    void stop() override;

    // What each timer event does: the tick and the refresh of the windows.
    void setOnTimeout(std::function<void()> onTimeout);

    bool isActive() const { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }
    // Milliseconds until the next event, -1 when off.
    int remainingTime() const { return m_timer.remainingTime(); }

private:
    QTimer m_timer;
    std::function<void()> m_onTimeout;
};

}  // namespace zynt
