#pragma once

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <string>

#include "program_table_window.h"
#include "recording_ui.h"
#include "unit_state_window.h"

namespace zynt {

// A recording UI that also passes the unit refreshes and the program table's
// mark on to the two windows, as the application's UI does.
class FormUi : public RecordingUi {
public:
    void ShowUnit(int u) override {
        RecordingUi::ShowUnit(u);
        if (units) units->ShowUnit(u);
    }
    void markCell(int column, int row) override {
        RecordingUi::markCell(column, row);
        if (programs) programs->markCell(column, row);
    }

    UnitStateWindow* units = nullptr;
    ProgramTableWindow* programs = nullptr;
};

// The machine with both windows, created hidden as at start-up.
struct Windows {
    Windows() {
        ui.units = &units;
        ui.programs = &programs;
    }

    FormUi ui;
    Machine m{ui};
    ProgramTableWindow programs{m};
    UnitStateWindow units{m, programs};
};

// Writes a program file into dir and returns its path.
inline std::string WriteProgramFile(const QTemporaryDir& dir, const char* name,
                                    const std::string& text) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly)) file.write(text.data(), qint64(text.size()));
    return file.fileName().toStdString();
}

// The colour a widget shows at (x, y) of its own area.
inline QColor PixelAt(QWidget& widget, int x, int y) {
    return widget.grab().toImage().pixelColor(x, y);
}

}  // namespace zynt
