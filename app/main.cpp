#include "machine.h"
#include "qt_timer_backend.h"
#include "run_control.h"
#include "window_set.h"
#include "windows_ui.h"
#include "zynt_application.h"

int main(int argc, char** argv) {
    ZyntApplication::UseUnscaledPixels();
    ZyntApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("zynt"));

    // The machine and its run control live as long as the program; the
    // windows come after them and go before them.
    zynt::WindowsUi ui;
    zynt::QtTimerBackend timer;
    zynt::Machine machine(ui);
    zynt::RunControl control(machine, timer);
    zynt::WindowSet windows(machine, control, ui, timer);

    // The other windows may still be visible: closing the control panel ends
    // the program in any case.
    QObject::connect(&windows.Form1, &TForm1::closed, &app, &QCoreApplication::quit);
    windows.Form1.show();
    return app.exec();
}
