#include "clock_timer.h"

namespace zynt {

void ClockTimer::setEnabled(bool on) {
    if (on == m_enabled) return;
    m_enabled = on;
    if (on) {
        m_backend.start(m_interval);
    } else {
        m_backend.stop();
    }
}

void ClockTimer::setInterval(int intervalMs) {
    if (intervalMs == m_interval) return;
    m_interval = intervalMs;
    if (m_enabled) m_backend.start(m_interval);
}

}  // namespace zynt
