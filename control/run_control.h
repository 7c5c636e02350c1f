#pragma once

#include <optional>
#include <utility>

#include "clock_timer.h"
#include "machine.h"

namespace zynt {

enum class Button { Load, Start, Stop, Next };  // "Загрузить", "Пуск", "Стоп", "Дальше"

struct ButtonStates {
    bool load = true;   // BitBtn3
    bool start = true;  // BitBtn1
    bool stop = false;  // BitBtn2
    bool next = false;  // BitBtn4
    bool operator==(const ButtonStates&) const = default;
};

// Starts, stops, continues and single-steps runs under the clock timer. Its
// outputs (timer, buttons, focus) are state for the control panel to mirror.
class RunControl {
public:
    RunControl(Machine& machine, TimerBackend& backend) : m_machine(machine), m_timer(backend) {}

    void StartRun();
    void StopRun();
    void ContinueRun();
    void Timer1Timer();
    void EndOfTick(bool finished);
    void ComboBox1Change(int index);
    // RunError's request: the timer goes off, nothing else changes.
    void timerOff() { m_timer.setEnabled(false); }

    const ClockTimer& timer() const { return m_timer; }
    const ButtonStates& buttons() const { return m_buttons; }
    ButtonStates& buttons() { return m_buttons; }
    // The button that should receive the focus since the last call, if any.
    std::optional<Button> takeFocus() { return std::exchange(m_focus, std::nullopt); }
    void requestFocus(Button b) { m_focus = b; }

private:
    void resetRunState();
    void setRunButtons();

    Machine& m_machine;
    ClockTimer m_timer;
    ButtonStates m_buttons;
    std::optional<Button> m_focus;
};

}  // namespace zynt
