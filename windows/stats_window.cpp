#include "stats_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "figures_text.h"
#include "shown_text.h"
#include "stats_bar.h"
#include "stats_layout.h"
#include "stats_texts.h"
#include "timeline_placement.h"
#include "window_style.h"

namespace {

constexpr int kClientWidth = 992;
constexpr int kClientHeight = 300;  // until the first showing places the window
constexpr int kCellWidth = 110;
constexpr int kCellHeight = 20;

QLabel* MakeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

}  // namespace

StatsWindow::StatsWindow(zynt::Machine& machine, zynt::RunControl& control, QWidget* parent)
    : QWidget(parent), m_machine(machine), m_control(control) {
    setObjectName(QStringLiteral("stats"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(zynt::FromUtf8(zynt::layout::kStatsCaption));
    setAttribute(Qt::WA_QuitOnClose, false);
    zynt::gui::ShowToolTipsWhenInactive(*this);
    setFont(zynt::gui::SansFont(13));
    setMinimumSize(400, zynt::kTimelineMinClientHeight);
    resize(kClientWidth, kClientHeight);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("StatsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(4);
    Summary = MakeLabel(inner, "Summary");
    PathLine = MakeLabel(inner, "PathLine");
    PathLine->setWordWrap(true);
    column->addWidget(Summary);
    column->addWidget(PathLine);
    auto* bars = new QWidget(inner);
    bars->setObjectName(QStringLiteral("Bars"));
    bars->setAccessibleName(zynt::FromUtf8(zynt::layout::kBarsName));
    auto* barColumn = new QVBoxLayout(bars);
    barColumn->setContentsMargins(0, 0, 0, 0);
    barColumn->setSpacing(0);
    for (int u = 0; u < zynt::kUnits; ++u) {
        Bars[u] = new zynt::gui::StatsBar(u, bars);
        barColumn->addWidget(Bars[u]);
        connect(Bars[u], &QAbstractButton::toggled, this, [this, u](bool on) { choose(u, on); });
    }
    column->addWidget(bars);
    auto* caption = MakeLabel(inner, "LinksCaption");
    caption->setText(zynt::FromUtf8(zynt::layout::kLinkTableCaption));
    column->addSpacing(6);
    column->addWidget(caption);
    Links = new QTableWidget(inner);
    Links->setObjectName(QStringLiteral("Links"));
    Links->setAccessibleName(zynt::FromUtf8(zynt::layout::kLinkTableName));
    Links->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Links->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    Links->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Links->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Links->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Links->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    caption->setBuddy(Links);
    column->addWidget(Links, 0, Qt::AlignLeft);
    column->addStretch();
    scroll->setWidget(inner);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    setZoom(1);
    showFigures();
}

void StatsWindow::setOnWaitsChosen(std::function<void(int)> chosen) {
    m_onChosen = std::move(chosen);
}

void StatsWindow::choose(int unit, bool on) {
    const int chosen = on ? unit : (m_chosen == unit ? -1 : m_chosen);
    if (chosen == m_chosen) return;
    m_chosen = chosen;
    // One unit's waits at a time.
    for (zynt::gui::StatsBar* bar : Bars) {
        if (bar->unit() != chosen && bar->isChecked()) bar->setChecked(false);
    }
    if (m_onChosen) m_onChosen(m_chosen);
}

void StatsWindow::refreshLive() {
    if (!isVisible()) return;
    if (m_watch.refresh(m_control, m_machine)) showFigures();
}

void StatsWindow::showFigures() {
    const zynt::RunFigures& f = m_watch.figures();
    Summary->setText(QString::fromStdString(zynt::RunSummaryText(f)));
    PathLine->setText(QString::fromStdString(zynt::PathLineText(f)));
    for (zynt::gui::StatsBar* bar : Bars) {
        const bool shown = bar->unit() == 0 || m_machine.PanelVisible[bar->unit()];
        if (!shown && bar->isChecked()) bar->setChecked(false);
        bar->setVisible(shown);
        bar->showFigures(f);
    }
    showLinks();
}

void StatsWindow::showLinks() {
    const zynt::TextTable table = zynt::LinkTable(m_watch.figures(), m_machine.PanelVisible);
    const int rows = int(table.size()) - 1, columns = int(table.front().size()) - 1;
    if (Links->rowCount() != rows || Links->columnCount() != columns) {
        Links->setRowCount(rows);
        Links->setColumnCount(columns);
    }
    const auto header = [](QTableWidgetItem* item, const std::string& text) {
        const QString shown = QString::fromStdString(text);
        return item && item->text() == shown ? nullptr : new QTableWidgetItem(shown);
    };
    for (int c = 0; c < columns; ++c) {
        if (auto* item = header(Links->horizontalHeaderItem(c), table[0][c + 1]))
            Links->setHorizontalHeaderItem(c, item);
    }
    for (int r = 0; r < rows; ++r) {
        if (auto* item = header(Links->verticalHeaderItem(r), table[r + 1][0]))
            Links->setVerticalHeaderItem(r, item);
        for (int c = 0; c < columns; ++c) {
            const QString text = QString::fromStdString(table[r + 1][c + 1]);
            QTableWidgetItem* item = Links->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                Links->setItem(r, c, item);
            }
            if (item->text() != text) item->setText(text);
        }
    }
}

void StatsWindow::setZoom(double zoom) {
    const double ratio = zoom / m_zoom;
    m_zoom = zoom;
    setFont(zynt::gui::SansFont(int(std::floor(13 * zoom + 1e-9))));
    setMinimumSize(int(std::lround(400 * zoom)),
                   int(std::lround(zynt::kTimelineMinClientHeight * zoom)));
    if (ratio != 1) resize((QSizeF(size()) * ratio).toSize());
    for (zynt::gui::StatsBar* bar : Bars) bar->setZoom(zoom);
    Links->horizontalHeader()->setDefaultSectionSize(int(std::lround(kCellWidth * zoom)));
    Links->verticalHeader()->setDefaultSectionSize(int(std::lround(kCellHeight * zoom)));
}

void StatsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshLive();
}
