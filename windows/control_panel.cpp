#include "control_panel.h"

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
#include "loader.h"
#include "shown_text.h"
#include "speed_table.h"
#include "string_grid.h"
#include "window_style.h"

namespace {

using zynt::Button;
using zynt::FromUtf8;

// The unread input shown under the input line; the label is a few dozen
// characters wide, so more would only cost time.
constexpr std::size_t kRestShownBytes = 256;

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

TForm1::TForm1(zynt::Machine& machine, zynt::RunControl& control, QWidget* parent)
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

void TForm1::findControls() {
    using zynt::gui::NamedControl;
    BitBtn3 = NamedControl<QPushButton>(*this, "BitBtn3");
    BitBtn1 = NamedControl<QPushButton>(*this, "BitBtn1");
    BitBtn2 = NamedControl<QPushButton>(*this, "BitBtn2");
    BitBtn4 = NamedControl<QPushButton>(*this, "BitBtn4");
    FN1 = NamedControl<QLabel>(*this, "FN1");
    Regim = NamedControl<QGroupBox>(*this, "Regim");
    RegimAuto = NamedControl<QRadioButton>(*this, "RegimAuto");
    RegimStep = NamedControl<QRadioButton>(*this, "RegimStep");
    Label4 = NamedControl<QLabel>(*this, "Label4");
    ComboBox1 = NamedControl<QComboBox>(*this, "ComboBox1");
    Label6 = NamedControl<QLabel>(*this, "Label6");
    SpeedButton1 = NamedControl<QToolButton>(*this, "SpeedButton1");
    SpeedButton2 = NamedControl<QToolButton>(*this, "SpeedButton2");
    SpeedButton3 = NamedControl<QToolButton>(*this, "SpeedButton3");
    Panel1 = NamedControl<QFrame>(*this, "Panel1");
    Label1 = NamedControl<QLabel>(*this, "Label1");
    MyScreen = NamedControl<QPlainTextEdit>(*this, "MyScreen");
    Label2 = NamedControl<QLabel>(*this, "Label2");
    InputLine = NamedControl<QLineEdit>(*this, "InputLine");
    forInput = NamedControl<QLabel>(*this, "forInput");
    Label3 = NamedControl<QLabel>(*this, "Label3");
    ClockCounter = NamedControl<QLabel>(*this, "ClockCounter");
    Label5 = NamedControl<QLabel>(*this, "Label5");
    takts = NamedControl<zynt::gui::StringGrid>(*this, "takts");
}

void TForm1::setUpRunControls() {
    for (QPushButton* button : {BitBtn3, BitBtn1, BitBtn2, BitBtn4}) {
        button->setAutoDefault(true);  // Enter presses the focused button, as space does
    }
    BitBtn2->setEnabled(m_shownButtons.stop);
    BitBtn4->setEnabled(m_shownButtons.next);
    BitBtn3->setEnabled(m_shownButtons.load);
    BitBtn1->setEnabled(m_shownButtons.start);
    SetLabelText(FN1, FromUtf8(m_shownFileName));

    (m_machine.RunMode == zynt::RunMode::Step ? RegimStep : RegimAuto)->setChecked(true);
    TabStopAtChosen(RegimAuto);
    TabStopAtChosen(RegimStep);

    ComboBox1->setEditable(false);
    ComboBox1->setMaxVisibleItems(9);
    for (const zynt::Speed& speed : zynt::SpeedTable) ComboBox1->addItem(FromUtf8(speed.name));
    ComboBox1->setCurrentIndex(zynt::kStartSpeedIndex);
}

void TForm1::setUpConsole() {
    MyScreen->setReadOnly(true);
    MyScreen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MyScreen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MyScreen->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MyScreen->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    InputLine->setMaxLength(std::numeric_limits<int>::max());
    InputLine->clear();
}

void TForm1::setUpCounters() {
    // The counters in the model; the headers and the corner are the grid's own.
    auto* counters = new QStandardItemModel(2, zynt::kUnits, this);
    QStringList units;
    for (int n = 0; n < zynt::kUnits; ++n) units << QStringLiteral("   %1").arg(n);
    counters->setHorizontalHeaderLabels(units);
    counters->setVerticalHeaderLabels({QStringLiteral("так."), QStringLiteral("ком.")});
    for (int row = 0; row < counters->rowCount(); ++row) {
        for (int column = 0; column < counters->columnCount(); ++column) {
            auto* cell = new QStandardItem;
            cell->setEditable(false);
            counters->setItem(row, column, cell);
        }
    }
    takts->setModel(counters);
    takts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    takts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    takts->setTextElideMode(Qt::ElideNone);  // a narrow cell clips its text
    takts->markCell(0, 0);                   // SelectCell(takts, 0, 0): no counter cell marked
}

void TForm1::connectHandlers() {
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    // Only the user's choice sets the interval: the list shows "нормально"
    // at start-up while the timer keeps its 200 ms.
    connect(ComboBox1, &QComboBox::activated, this,
            [this](int index) { m_control.ComboBox1Change(index); });
    connect(RegimStep, &QRadioButton::toggled, this, [this](bool step) {
        m_machine.RunMode = step ? zynt::RunMode::Step : zynt::RunMode::Auto;
    });
    // Whoever sets the field, the next run reads what it shows.
    connect(InputLine, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_machine.InputLine = text.toStdString();
        m_shownInputLine = m_machine.InputLine;
    });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { BringUp(m_unitState); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { BringUp(m_programTable); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] {
        if (m_bringUpTimeline) m_bringUpTimeline();
    });
}

void TForm1::setOtherWindows(QWidget* unitState, QWidget* programTable) {
    m_unitState = unitState;
    m_programTable = programTable;
}

void TForm1::setTimelineWindow(std::function<void()> bringUpTimeline) {
    m_bringUpTimeline = std::move(bringUpTimeline);
}

void TForm1::setSyncAll(std::function<void(bool)> syncAll) {
    m_syncAll = std::move(syncAll);
}

void TForm1::setLoadAction(std::function<void()> load) {
    m_loadAction = std::move(load);
}

void TForm1::markFileChanged(bool changed) {
    if (changed == m_fileChanged) return;
    m_fileChanged = changed;
    showFileName();
}

void TForm1::BitBtn3Click() {
    if (m_loadAction) {
        m_loadAction();
    } else {
        zynt::LoadProgram(m_machine, m_control);
    }
    afterAction(true);
}

void TForm1::BitBtn1Click() {
    m_control.StartRun();
    afterAction(true);  // translation may replace "I0", "O0", "A0" in the table
}

void TForm1::BitBtn2Click() {
    m_control.StopRun();
    afterAction(false);
}

void TForm1::BitBtn4Click() {
    m_control.ContinueRun();
    afterAction(false);
}

void TForm1::afterAction(bool tableTouched) {
    if (m_syncAll) {
        m_syncAll(tableTouched);
    } else {
        syncFromMachine(tableTouched);
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_wasShown || event->spontaneous()) return;
    m_wasShown = true;
    emit firstShown();
}

void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

void TForm1::syncFromMachine(bool afterLoad) {
    syncButtons();
    syncFocus();
    if (m_machine.FileName != m_shownFileName) {
        m_shownFileName = m_machine.FileName;
        showFileName();
    }
    if (m_machine.ClockCount != m_shownClock) {
        m_shownClock = m_machine.ClockCount;
        SetLabelText(ClockCounter, QString::number(m_shownClock));
    }
    syncCounters();
    syncScreen();
    syncInput(afterLoad);
    const bool step = m_machine.RunMode == zynt::RunMode::Step;
    if (RegimStep->isChecked() != step) (step ? RegimStep : RegimAuto)->setChecked(true);
}

void TForm1::showFileName() {
    const QString mark = m_fileChanged ? QStringLiteral(" (изменён)") : QString();
    SetLabelText(FN1, FromUtf8(m_shownFileName) + mark);
}

void TForm1::syncButtons() {
    const zynt::ButtonStates& now = m_control.buttons();
    if (now == m_shownButtons) return;
    m_shownButtons = now;
    BitBtn3->setEnabled(now.load);
    BitBtn1->setEnabled(now.start);
    BitBtn2->setEnabled(now.stop);
    BitBtn4->setEnabled(now.next);
}

void TForm1::syncFocus() {
    const std::optional<Button> focus = m_control.takeFocus();
    if (!focus) return;
    switch (*focus) {
        case Button::Load:
            BitBtn3->setFocus();
            return;
        case Button::Start:
            BitBtn1->setFocus();
            return;
        case Button::Stop:
            BitBtn2->setFocus();
            return;
        case Button::Next:
            BitBtn4->setFocus();
            return;
    }
}

void TForm1::syncCounters() {
    for (int u = 0; u < zynt::kUnits; ++u) {
        const bool shown = m_machine.CountersShown;
        setCounterCell(u + 1, 1, shown ? std::optional(m_machine.TickCount[u]) : std::nullopt);
        setCounterCell(u + 1, 2, shown ? std::optional(m_machine.CommandCount[u]) : std::nullopt);
    }
}

void TForm1::setCounterCell(int column, int row, std::optional<zynt::Word> value) {
    std::optional<zynt::Word>& shown = m_shownCounters[row - 1][column - 1];
    if (shown == value) return;
    shown = value;
    QAbstractItemModel& cells = *takts->model();
    cells.setData(cells.index(row - 1, column - 1), value ? QString::number(*value) : QString());
}

void TForm1::syncScreen() {
    const std::vector<std::string>& lines = m_machine.ScreenLines;
    if (lines.size() < m_shownScreenLines) {  // a new run cleared the screen
        MyScreen->clear();
        m_shownScreenLines = 0;
    }
    if (lines.size() == m_shownScreenLines) return;
    QStringList fresh;
    for (std::size_t i = m_shownScreenLines; i < lines.size(); ++i) fresh << FromUtf8(lines[i]);
    MyScreen->appendPlainText(fresh.join(QLatin1Char('\n')));
    m_shownScreenLines = lines.size();
}

void TForm1::syncInput(bool afterLoad) {
    if (afterLoad && m_machine.InputLine != m_shownInputLine) {  // a loaded file set it
        m_shownInputLine = m_machine.InputLine;
        InputLine->setText(FromUtf8(m_shownInputLine));
        InputLine->setCursorPosition(0);  // a long line shows its first numbers
    }
    // Only the shown head is copied, so a multi-megabyte rest costs nothing per tick.
    std::string rest = m_machine.InputRest.head(kRestShownBytes + 1);
    if (rest == m_shownRest) return;
    m_shownRest = std::move(rest);
    SetLabelText(forInput, zynt::ShownText(m_shownRest, kRestShownBytes));
}
