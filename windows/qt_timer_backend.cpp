#include "qt_timer_backend.h"

namespace zynt {

QtTimerBackend::QtTimerBackend() {
    // Ten milliseconds is the fastest speed; a coarse timer would let it drift by 5 %.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        if (m_onTimeout) m_onTimeout();
    });
}

void QtTimerBackend::start(int intervalMs) {
    m_timer.start(intervalMs);
}

void QtTimerBackend::stop() {
    m_timer.stop();
}

void QtTimerBackend::setOnTimeout(std::function<void()> onTimeout) {
    m_onTimeout = std::move(onTimeout);
}

}  // namespace zynt
