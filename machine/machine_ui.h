#pragma once

#include <string>

namespace zynt {

enum class BoxKind { Error, Warning, Information };

// What the machine and run control ask of whatever shows them: the windows,
// a recording fake in tests, or the console of the batch runner.
class MachineUi {
public:
    virtual ~MachineUi() = default;

    // Copies unit u's values and mode colour to its display; u outside 0..9 does nothing.
    virtual void ShowUnit(int u) = 0;
    // The program table's selection moved to (column, row); (0, 0) is the header corner.
    virtual void markCell(int column, int row) = 0;
    // A modal box with one OK button; returns when it is closed.
    virtual void showBox(BoxKind kind, const std::string& text) = 0;
};

// For a machine with nothing attached.
class NullUi : public MachineUi {
public:
    void ShowUnit(int) override {}
    void markCell(int, int) override {}
    void showBox(BoxKind, const std::string&) override {}
};

}  // namespace zynt
