#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "all_proc.h"
#include "recording_ui.h"

namespace zynt {

// A machine with a recording display, loaded column by column and run through
// ClockTick directly, as a freshly started run would be.
class MachineTest : public testing::Test {
protected:
    void load(int u, const std::vector<std::string>& commands) { SetColumn(m, u, commands); }

    // Translates and expects it to succeed without any box.
    void translateClean() {
        Translate(m);
        ASSERT_EQ(m.ErrorText, "");
        ASSERT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
        ui.marks.clear();
    }

    bool tick() {
        ++ticks;
        return ClockTick(m);
    }

    // Ticks until the run finishes; the number of the finishing tick, or -1.
    int runToEnd(int limit = 1000) {
        while (ticks < limit) {
            if (tick()) return ticks;
        }
        return -1;
    }

    RecordingUi ui;
    Machine m{ui};
    int ticks = 0;
};

}  // namespace zynt
