#pragma once

#include <functional>
#include <string>
#include <vector>

#include "machine.h"

namespace zynt {

// A MachineUi that keeps every call in order, for tests.
class RecordingUi : public MachineUi {
public:
    struct Box {
        BoxKind kind;
        std::string text;
        bool operator==(const Box&) const = default;
    };

    void ShowUnit(int u) override { shown.push_back(u); }
    void markCell(int column, int row) override { marks.emplace_back(column, row); }
    void showBox(BoxKind kind, const std::string& text) override;

    std::vector<int> shown;
    std::vector<std::pair<int, int>> marks;
    std::vector<Box> boxes;
    std::function<void(const Box&)> onBox;
};

// Fills column u + 1 of the table from address 0 on.
void SetColumn(Machine& m, int u, const std::vector<std::string>& commands);

}  // namespace zynt
