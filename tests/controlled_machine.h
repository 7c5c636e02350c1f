#pragma once

#include "fake_clock.h"
#include "recording_ui.h"
#include "run_control.h"

namespace zynt {

// A machine under run control on simulated time, wired as the windows wire it.
struct ControlledMachine {
    RecordingUi ui;
    Machine m{ui};
    FakeClock clock;
    RunControl control{m, clock};

    ControlledMachine() {
        clock.onTick = [this] { control.takeTick(); };
    }
};

}  // namespace zynt
