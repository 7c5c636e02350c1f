#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "machine_ui.h"

namespace zynt::fuzz {

// A broken invariant is a crash for libFuzzer: it keeps the input that did it.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

struct Box {
    BoxKind kind;
    std::string text;
    bool operator==(const Box&) const = default;
};

// Keeps the boxes and selection marks.
class FuzzUi : public MachineUi {
public:
    void ShowUnit(int) override {}
    void markCell(int column, int row) override { marks.emplace_back(column, row); }
    void showBox(BoxKind kind, const std::string& text) override { boxes.push_back({kind, text}); }

    void clear() {
        boxes.clear();
        marks.clear();
    }

    std::vector<Box> boxes;
    std::vector<std::pair<int, int>> marks;
};

}  // namespace zynt::fuzz
