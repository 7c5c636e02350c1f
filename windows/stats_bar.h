#pragma once

#include <QAbstractButton>

#include "run_figures.h"

namespace zynt::gui {

// One unit's bar in the statistics window, a checkable button: checked, the
// timeline marks the unit's waits. Its name is the unit's figures in a
// sentence, so that a screen reader reads what the bar shows.
class StatsBar : public QAbstractButton {
    Q_OBJECT

public:
    StatsBar(int unit, QWidget* parent);

    int unit() const { return m_unit; }
    void showFigures(const RunFigures& figures);
    void setZoom(double zoom);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_unit;
    double m_zoom = 1;
    RunFigures m_figures;
};

}  // namespace zynt::gui
