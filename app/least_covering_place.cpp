#include "least_covering_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <vector>

#include "control_panel.h"
#include "control_panel_layout.h"
#include "editor_placement.h"

namespace zynt {

void PlaceCoveringLeast(QWidget& window, const ControlPanel& panel,
                        std::initializer_list<const QWidget*> others) {
    const QSize frame = panel.frameGeometry().size() - panel.size();
    std::vector<Box> boxes;
    for (const QWidget* w : others) {
        const QRect r = w->frameGeometry();
        if (w->isVisible()) boxes.push_back({r.left(), r.top(), r.width(), r.height()});
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Where the run controls stand now, at whatever zoom.
    QRect run;
    for (const char* name : layout::kRunControls) {
        const auto* control = panel.findChild<QWidget*>(QString::fromLatin1(name));
        if (control) run |= QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    }
    const Box place = EditorPlacement(
        {screen.left(), screen.top(), screen.width(), screen.height()},
        window.width() + frame.width(), window.height() + frame.height(), boxes,
        {{run.left(), run.top(), run.width(), run.height()}});
    window.resize(place.width - frame.width(), place.height - frame.height());
    window.move(place.left, place.top);
}

}  // namespace zynt
