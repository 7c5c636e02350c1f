#pragma once

#include <ostream>
#include <string>

#include "machine_ui.h"

namespace zynt {

// The batch runner's stand-in for the windows: each box becomes lines on the
// error stream, a line naming its kind and then its text as the window would
// show it.
class ConsoleUi : public MachineUi {
public:
    explicit ConsoleUi(std::ostream& err) : m_err(err) {}

    void ShowUnit(int) override {}
    void markCell(int, int) override {}
    void showBox(BoxKind kind, const std::string& text) override;

private:
    std::ostream& m_err;
};

}  // namespace zynt
