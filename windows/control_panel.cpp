#include "control_panel.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStringList>
#include <QToolButton>
#include <limits>

#include "control_panel_layout.h"
#include "layout_builder.h"
#include "shown_text.h"
#include "speed_table.h"
#include "string_grid.h"
#include "text_limits.h"
#include "window_style.h"
#include "window_texts.h"

namespace {

using zynt::Button;
using zynt::FromUtf8;

void BringUp(QWidget* window) {
    if (window) zynt::gui::BringUp(*window);
}

// The mode group is one tab stop, at its chosen item; arrow keys move
// between the items.
void TabStopAtChosen(QRadioButton* item) {
    const auto follow = [item](bool chosen) {
        item->setFocusPolicy(chosen ? Qt::StrongFocus : Qt::ClickFocus);
    };
    follow(item->isChecked());
    QObject::connect(item, &QRadioButton::toggled, item, follow);
}

void SetLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

}  // namespace

ControlPanel::ControlPanel(zynt::Machine& machine, zynt::RunControl& control, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_machine(machine),
      m_control(control),
      m_shownButtons(control.buttons()),
      m_shownFileName(machine.FileName) {
    const zynt::layout::WindowLayout& layout = zynt::layout::ControlPanelLayout();
    setObjectName(QString::fromStdString(layout.name));
    setWindowTitle(zynt::gui::Caption(layout));
    setFont(zynt::gui::ToQFont(layout.font));
    setFixedSize(zynt::gui::ClientSize(layout));
    zynt::gui::ShowToolTipsWhenInactive(*this);
    // replaced by the placement when the window is first shown
    move(layout.position->x, layout.position->y);

    zynt::gui::BuildControls(*this, layout);
    findControls();
    setUpRunControls();
    setUpConsole();
    setUpCounters();
    connectHandlers();
    zynt::gui::PutLabelsUnderControls(*this);
}

void ControlPanel::findControls() {
    using zynt::gui::NamedControl;
    loadButton = NamedControl<QPushButton>(*this, "BitBtn3");
    startButton = NamedControl<QPushButton>(*this, "BitBtn1");
    stopButton = NamedControl<QPushButton>(*this, "BitBtn2");
    continueButton = NamedControl<QPushButton>(*this, "BitBtn4");
    fileName = NamedControl<QLabel>(*this, "FN1");
    modeGroup = NamedControl<QGroupBox>(*this, "Regim");
    autoMode = NamedControl<QRadioButton>(*this, "RegimAuto");
    stepMode = NamedControl<QRadioButton>(*this, "RegimStep");
    speedCaption = NamedControl<QLabel>(*this, "Label4");
    speedList = NamedControl<QComboBox>(*this, "ComboBox1");
    windowsCaption = NamedControl<QLabel>(*this, "Label6");
    unitStateButton = NamedControl<QToolButton>(*this, "SpeedButton1");
    programTableButton = NamedControl<QToolButton>(*this, "SpeedButton2");
    timelineButton = NamedControl<QToolButton>(*this, "SpeedButton3");
    statsButton = NamedControl<QToolButton>(*this, "SpeedButton4");
    consolePanel = NamedControl<QFrame>(*this, "Panel1");
    outputCaption = NamedControl<QLabel>(*this, "Label1");
    outputScreen = NamedControl<QPlainTextEdit>(*this, "MyScreen");
    inputCaption = NamedControl<QLabel>(*this, "Label2");
    inputLine = NamedControl<QLineEdit>(*this, "InputLine");
    unreadInput = NamedControl<QLabel>(*this, "forInput");
    clockCaption = NamedControl<QLabel>(*this, "Label3");
    clockCounter = NamedControl<QLabel>(*this, "ClockCounter");
    countersCaption = NamedControl<QLabel>(*this, "Label5");
    unitCounters = NamedControl<zynt::gui::StringGrid>(*this, "takts");
}

void ControlPanel::setUpRunControls() {
    for (QPushButton* button : {loadButton, startButton, stopButton, continueButton}) {
        button->setAutoDefault(true);  // Enter presses the focused button, as space does
    }
    stopButton->setEnabled(m_shownButtons.stop);
    continueButton->setEnabled(m_shownButtons.next);
    loadButton->setEnabled(m_shownButtons.load);
    startButton->setEnabled(m_shownButtons.start);
    SetLabelText(fileName, FromUtf8(m_shownFileName));

    (m_machine.RunMode == zynt::RunMode::Step ? stepMode : autoMode)->setChecked(true);
    TabStopAtChosen(autoMode);
    TabStopAtChosen(stepMode);

    speedList->setEditable(false);
    speedList->setMaxVisibleItems(9);
    speedList->view()->setAccessibleName(speedList->accessibleName());
    for (const zynt::Speed& speed : zynt::SpeedTable) speedList->addItem(FromUtf8(speed.name));
    speedList->setCurrentIndex(zynt::kStartSpeedIndex);
}

void ControlPanel::setUpConsole() {
    outputScreen->setReadOnly(true);
    outputScreen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outputScreen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outputScreen->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    outputScreen->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    inputLine->setMaxLength(std::numeric_limits<int>::max());
    inputLine->clear();
}

void ControlPanel::setUpCounters() {
    // The counters in the model; the headers and the corner are the grid's own.
    auto* counters = new QStandardItemModel(2, zynt::kUnits, this);
    QStringList units;
    for (int n = 0; n < zynt::kUnits; ++n) units << QStringLiteral("   %1").arg(n);
    counters->setHorizontalHeaderLabels(units);
    counters->setVerticalHeaderLabels(
        {FromUtf8(zynt::layout::kCounterRows[0]), FromUtf8(zynt::layout::kCounterRows[1])});
    for (int row = 0; row < counters->rowCount(); ++row) {
        for (int column = 0; column < counters->columnCount(); ++column) {
            auto* cell = new QStandardItem;
            cell->setEditable(false);
            counters->setItem(row, column, cell);
        }
    }
    unitCounters->setModel(counters);
    unitCounters->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    unitCounters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    unitCounters->setTextElideMode(Qt::ElideNone);  // a narrow cell clips its text
    unitCounters->markCell(0, 0);  // SelectCell(unitCounters, 0, 0): no counter cell marked
}

void ControlPanel::connectHandlers() {
    connect(loadButton, &QPushButton::clicked, this, &ControlPanel::onLoadClicked);
    connect(startButton, &QPushButton::clicked, this, &ControlPanel::onStartClicked);
    connect(stopButton, &QPushButton::clicked, this, &ControlPanel::onStopClicked);
    connect(continueButton, &QPushButton::clicked, this, &ControlPanel::onContinueClicked);
    // Only the user's choice sets the interval: the list shows "нормально"
    // at start-up while the timer keeps its 200 ms.
    connect(speedList, &QComboBox::activated, this,
            [this](int index) { m_control.chooseSpeed(index); });
    connect(stepMode, &QRadioButton::toggled, this, [this](bool step) {
        m_control.setRunMode(step ? zynt::RunMode::Step : zynt::RunMode::Auto);
    });
    // Whoever sets the field, the next run reads what it shows.
    connect(inputLine, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_machine.InputLine = text.toStdString();
        m_shownInputLine = m_machine.InputLine;
    });
    connect(unitStateButton, &QToolButton::clicked, this, [this] { BringUp(m_unitState); });
    connect(programTableButton, &QToolButton::clicked, this, [this] { BringUp(m_programTable); });
    connect(timelineButton, &QToolButton::clicked, this, [this] {
        if (m_bringUpTimeline) m_bringUpTimeline();
    });
}

void ControlPanel::setOtherWindows(QWidget* unitState, QWidget* programTable) {
    m_unitState = unitState;
    m_programTable = programTable;
}

void ControlPanel::setTimelineWindow(std::function<void()> bringUpTimeline) {
    m_bringUpTimeline = std::move(bringUpTimeline);
}

void ControlPanel::setSyncAll(std::function<void(bool)> syncAll) {
    m_syncAll = std::move(syncAll);
}

void ControlPanel::setLoadAction(std::function<void()> load) {
    m_loadAction = std::move(load);
}

void ControlPanel::markFileChanged(bool changed) {
    if (changed == m_fileChanged) return;
    m_fileChanged = changed;
    showFileName();
}

void ControlPanel::onLoadClicked() {
    if (m_loadAction) m_loadAction();
    afterAction(true);
}

void ControlPanel::onStartClicked() {
    m_control.StartRun();
    afterAction(true);  // translation may replace "I0", "O0", "A0" in the table
}

void ControlPanel::onStopClicked() {
    m_control.StopRun();
    afterAction(false);
}

void ControlPanel::onContinueClicked() {
    m_control.ContinueRun();
    afterAction(false);
}

void ControlPanel::afterAction(bool tableTouched) {
    if (m_syncAll) {
        m_syncAll(tableTouched);
    } else {
        syncFromMachine(tableTouched);
    }
}

void ControlPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_wasShown || event->spontaneous()) return;
    m_wasShown = true;
    emit firstShown();
}

void ControlPanel::closeEvent(QCloseEvent* event) {
    if (m_mayClose && !m_mayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    emit closed();
}

void ControlPanel::syncFromMachine(bool afterLoad) {
    syncButtons();
    syncFocus();
    if (m_machine.FileName != m_shownFileName) {
        m_shownFileName = m_machine.FileName;
        showFileName();
    }
    if (m_machine.ClockCount != m_shownClock) {
        m_shownClock = m_machine.ClockCount;
        SetLabelText(clockCounter, QString::number(m_shownClock));
    }
    syncCounters();
    syncScreen();
    syncInput(afterLoad);
    const bool step = m_machine.RunMode == zynt::RunMode::Step;
    if (stepMode->isChecked() != step) (step ? stepMode : autoMode)->setChecked(true);
}

void ControlPanel::showFileName() {
    const QString mark = m_fileChanged ? QStringLiteral(" (изменён)") : QString();
    SetLabelText(fileName, FromUtf8(m_shownFileName) + mark);
}

void ControlPanel::syncButtons() {
    const zynt::ButtonStates& now = m_control.buttons();
    if (now == m_shownButtons) return;
    m_shownButtons = now;
    loadButton->setEnabled(now.load);
    startButton->setEnabled(now.start);
    stopButton->setEnabled(now.stop);
    continueButton->setEnabled(now.next);
}

void ControlPanel::syncFocus() {
    const std::optional<Button> focus = m_control.takeFocus();
    if (!focus) return;
    switch (*focus) {
        case Button::Load:
            loadButton->setFocus();
            return;
        case Button::Start:
            startButton->setFocus();
            return;
        case Button::Stop:
            stopButton->setFocus();
            return;
        case Button::Next:
            continueButton->setFocus();
            return;
    }
}

void ControlPanel::syncCounters() {
    for (int u = 0; u < zynt::kUnits; ++u) {
        const bool shown = m_machine.CountersShown;
        setCounterCell(u + 1, 1, shown ? std::optional(m_machine.TickCount[u]) : std::nullopt);
        setCounterCell(u + 1, 2, shown ? std::optional(m_machine.CommandCount[u]) : std::nullopt);
    }
}

void ControlPanel::setCounterCell(int column, int row, std::optional<zynt::Word> value) {
    std::optional<zynt::Word>& shown = m_shownCounters[row - 1][column - 1];
    if (shown == value) return;
    shown = value;
    QAbstractItemModel& cells = *unitCounters->model();
    cells.setData(cells.index(row - 1, column - 1), value ? QString::number(*value) : QString());
}

void ControlPanel::syncScreen() {
    const std::vector<std::string>& lines = m_machine.ScreenLines;
    if (lines.size() < m_shownScreenLines) {  // a new run cleared the screen
        outputScreen->clear();
        m_shownScreenLines = 0;
    }
    if (lines.size() == m_shownScreenLines) return;
    QStringList fresh;
    for (std::size_t i = m_shownScreenLines; i < lines.size(); ++i) fresh << FromUtf8(lines[i]);
    outputScreen->appendPlainText(fresh.join(QLatin1Char('\n')));
    m_shownScreenLines = lines.size();
}

void ControlPanel::syncInput(bool afterLoad) {
    if (afterLoad && m_machine.InputLine != m_shownInputLine) {  // a loaded file set it
        m_shownInputLine = m_machine.InputLine;
        inputLine->setText(FromUtf8(m_shownInputLine));
        inputLine->setCursorPosition(0);  // a long line shows its first numbers
    }
    // Only the shown head is copied, so a multi-megabyte rest costs nothing per tick.
    std::string rest = m_machine.InputRest.head(zynt::layout::kRestShownBytes + 1);
    if (rest == m_shownRest) return;
    m_shownRest = std::move(rest);
    SetLabelText(unreadInput, zynt::ShownText(m_shownRest, zynt::layout::kRestShownBytes));
}
