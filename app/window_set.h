#pragma once

#include "machine.h"
#include "p0.h"
#include "pult.h"
#include "qt_timer_backend.h"
#include "run_control.h"
#include "showprog.h"
#include "windows_ui.h"

namespace zynt {

// The three windows of one machine, created in start-up order and wired
// together: clicks and timer events bring every window up to date, and the
// first show of the control panel places all three and shows the other two.
class WindowSet {
public:
    WindowSet(Machine& machine, RunControl& control, WindowsUi& ui, QtTimerBackend& timer);

    TForm1 Form1;
    TForm_p0 Form_p0;
    TForm2 Form2;

private:
    void placeOnceFramed(int triesLeft);
    void place();
};

}  // namespace zynt
