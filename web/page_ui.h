#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clock_timer.h"
#include "machine_ui.h"

namespace zynt::web {

struct QueuedBox {
    BoxKind kind = BoxKind::Error;
    std::string text;
};

// A page cannot wait for a box to be closed: the boxes the core opens during
// one call are kept in order, and the page shows them once the call returns.
class PageUi : public MachineUi {
public:
    // The page reads every unit's values after each call anyway.
    void ShowUnit(int) override {}
    void markCell(int column, int row) override { m_marked = {column, row}; }
    void showBox(BoxKind kind, const std::string& text) override {
        m_boxes.push_back({kind, text});
    }
    bool hasBoxes() const { return !m_boxes.empty(); }
    std::vector<QueuedBox> takeBoxes() { return std::exchange(m_boxes, {}); }
    // The cell the core marked last, once.
    std::optional<std::pair<int, int>> takeMarked() {
        return std::exchange(m_marked, std::nullopt);
    }

private:
    std::vector<QueuedBox> m_boxes;
    std::optional<std::pair<int, int>> m_marked;
};

// The page delivers the timer events; this only says when and how often.
class PageTimer : public TimerBackend {
public:
    void start(int intervalMs) override {
        m_running = true;
        m_interval = intervalMs;
        ++m_period;
    }
    void stop() override { m_running = false; }

    bool running() const { return m_running; }
    int interval() const { return m_interval; }
    // Counts the fresh periods, so that the page restarts its own clock.
    int period() const { return m_period; }

private:
    bool m_running = false;
    int m_interval = 0;
    int m_period = 0;
};

}  // namespace zynt::web
