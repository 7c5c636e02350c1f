#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "machine.h"
#include "run_control.h"
#include "stats_view.h"

class QLabel;
class QTableWidget;

namespace zynt::gui {
class StatsBar;
}

// "Статистика работы ПУ0 - ПУ9": the figures of the run up to the tick the
// machine stands at, one bar a unit, the links' table and the speed-up.
class StatsWindow : public QWidget {
    Q_OBJECT

public:
    StatsWindow(zynt::Machine& machine, zynt::RunControl& control, QWidget* parent = nullptr);

    // Follows the run and its tick; cheap when neither changed or the window is hidden.
    void refreshLive();
    void setZoom(double zoom);
    // Called with the unit whose waits the timeline is to mark, -1 for none.
    void setOnWaitsChosen(std::function<void(int unit)> chosen);
    int chosenUnit() const { return m_chosen; }
    const zynt::RunFigures& figures() const { return m_watch.figures(); }

    QLabel* Summary;
    QLabel* PathLine;
    std::array<zynt::gui::StatsBar*, zynt::kUnits> Bars{};
    QTableWidget* Links;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose(int unit, bool on);
    void showFigures();
    void showLinks();

    zynt::Machine& m_machine;
    zynt::RunControl& m_control;
    zynt::FiguresWatch m_watch;
    std::function<void(int)> m_onChosen;
    int m_chosen = -1;
    double m_zoom = 1;
};
