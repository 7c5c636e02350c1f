#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "machine_ui.h"
#include "run_control.h"

namespace zynt {

// The batch runner's stand-in for the windows: the file dialog answers with
// the file from the command line, and each box becomes lines on the error
// stream, a line naming its kind and then its text as the window would show it.
class ConsoleUi : public MachineUi {
public:
    ConsoleUi(std::string file, std::ostream& err) : m_file(std::move(file)), m_err(err) {}

    // RunError's request to stop the clock goes to this run control.
    void attach(RunControl& control) { m_control = &control; }

    void ShowUnit(int) override {}
    void markCell(int, int) override {}
    void showBox(BoxKind kind, const std::string& text) override;
    void stopTimer() override;
    std::optional<std::string> chooseFile(const std::string&) override { return m_file; }

private:
    std::string m_file;
    std::ostream& m_err;
    RunControl* m_control = nullptr;
};

}  // namespace zynt
