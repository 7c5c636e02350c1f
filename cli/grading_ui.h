#pragma once

#include <optional>
#include <string>

#include "machine_ui.h"
#include "run_control.h"

namespace zynt {

// The grader's stand-in for the windows: the file dialog answers with the
// student's file, an error box (an unreadable file, the checker's message, a
// run-time error) is kept as the reason a case fails, and warnings are
// dropped, since the grade does not depend on them.
class GradingUi : public MachineUi {
public:
    explicit GradingUi(std::string file) : m_file(std::move(file)) {}

    void attach(RunControl& control) { m_control = &control; }
    const std::string& lastError() const { return m_lastError; }

    void ShowUnit(int) override {}
    void markCell(int, int) override {}
    void showBox(BoxKind kind, const std::string& text) override {
        if (kind == BoxKind::Error) m_lastError = text;
    }
    void stopTimer() override {
        if (m_control) m_control->timerOff();
    }
    std::optional<std::string> chooseFile(const std::string&) override { return m_file; }

private:
    std::string m_file;
    std::string m_lastError;
    RunControl* m_control = nullptr;
};

}  // namespace zynt
