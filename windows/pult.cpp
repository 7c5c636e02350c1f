#include "pult.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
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

#include "button_pictures.h"
#include "chart_picture.h"
#include "shown_text.h"
#include "speed_table.h"
#include "string_grid.h"
#include "window_style.h"

namespace {

using zynt::Button;
using zynt::FromUtf8;

constexpr int kClientWidth = 992;
constexpr int kClientHeight = 145;
// Counter cells; the grid adds its one-pixel lines.
constexpr int kCellWidth = 32;
constexpr int kCellHeight = 24;
// The unread input shown under the input line; the label is a few dozen
// characters wide, so more would only cost time.
constexpr std::size_t kRestShownBytes = 256;

template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = Named(new QLabel(text, parent), name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QPushButton* MakeBitBtn(QWidget* parent, const char* name, const QString& caption,
                        const QPixmap& picture, const QRect& place) {
    auto* button = Named(new QPushButton(QIcon(picture), caption, parent), name);
    button->setIconSize(picture.size());
    button->setGeometry(place);
    button->setAutoDefault(true);  // Enter presses the focused button, as space does
    return button;
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const QPixmap& picture,
                             const QString& tip, int left, int top) {
    auto* button = Named(new QToolButton(parent), name);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setGeometry(left, top, 25, 25);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tip);
    return button;
}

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
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(" ZYNT - Зинтра"));
    setFont(zynt::gui::SansFont(13));
    setFixedSize(kClientWidth, kClientHeight);
    zynt::gui::ShowToolTipsWhenInactive(*this);
    move(25, 82);  // replaced by the placement when the window is first shown

    createRunControls();
    createWindowButtons();
    createConsole();
    createCounters();
    arrangeTabOrder();
    connectHandlers();
    zynt::gui::PutLabelsUnderControls(*this);
}

void TForm1::createRunControls() {
    BitBtn3 = MakeBitBtn(this, "BitBtn3", QStringLiteral("Загрузить"), zynt::LoadPicture(),
                         {8, 8, 105, 35});
    BitBtn1 = MakeBitBtn(this, "BitBtn1", QStringLiteral("Пуск"),
                         zynt::WithGapAfter(zynt::StartPicture(), 16), {124, 8, 89, 35});
    BitBtn2 = MakeBitBtn(this, "BitBtn2", QStringLiteral("Стоп"),
                         zynt::WithGapAfter(zynt::StopPicture(), 16), {124, 64, 89, 35});
    BitBtn4 = MakeBitBtn(this, "BitBtn4", QStringLiteral("Дальше"), zynt::ContinuePicture(),
                         {124, 104, 89, 35});
    BitBtn2->setEnabled(m_shownButtons.stop);
    BitBtn4->setEnabled(m_shownButtons.next);
    BitBtn3->setEnabled(m_shownButtons.load);
    BitBtn1->setEnabled(m_shownButtons.start);

    FN1 = MakeLabel(this, "FN1", FromUtf8(m_shownFileName), 8, 44);

    Regim = Named(new QGroupBox(QStringLiteral(" режим "), this), "Regim");
    Regim->setGeometry(32, 72, 81, 65);
    RegimAuto = Named(new QRadioButton(QStringLiteral("авто"), Regim), "RegimAuto");
    RegimAuto->setGeometry(8, 18, 66, 20);
    RegimStep = Named(new QRadioButton(QStringLiteral("такт"), Regim), "RegimStep");
    RegimStep->setGeometry(8, 40, 66, 20);
    (m_machine.RunMode == zynt::RunMode::Step ? RegimStep : RegimAuto)->setChecked(true);
    TabStopAtChosen(RegimAuto);
    TabStopAtChosen(RegimStep);

    Label4 = MakeLabel(this, "Label4", QStringLiteral("Скорость выполнения"), 232, 20);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox1->setGeometry(232, 40, 145, 24);
    ComboBox1->setEditable(false);
    ComboBox1->setMaxVisibleItems(9);
    for (const zynt::Speed& speed : zynt::SpeedTable) ComboBox1->addItem(FromUtf8(speed.name));
    ComboBox1->setCurrentIndex(zynt::kStartSpeedIndex);
}

void TForm1::createWindowButtons() {
    Label6 = MakeLabel(this, "Label6", QStringLiteral("Показ окон"), 264, 84);
    SpeedButton1 = MakeSpeedButton(this, "SpeedButton1", zynt::UnitsPicture(),
                                   QStringLiteral("Состояние ПУ0-ПУ9"), 264, 104);
    SpeedButton2 = MakeSpeedButton(this, "SpeedButton2", zynt::ProgramsPicture(),
                                   QStringLiteral("Программы для ПУ0-ПУ9"), 312, 104);
    SpeedButton3 = MakeSpeedButton(this, "SpeedButton3", zynt::ChartPicture(),
                                   QStringLiteral("Диаграмма работы ПУ0-ПУ9"), 360, 104);
}

void TForm1::createConsole() {
    Panel1 = Named(new QFrame(this), "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(392, 8, 209, 129);

    Label1 = MakeLabel(Panel1, "Label1", QStringLiteral("Вывод"), 80, 8);
    MyScreen = Named(new QPlainTextEdit(Panel1), "MyScreen");
    MyScreen->setGeometry(128, 8, 73, 113);
    MyScreen->setReadOnly(true);
    MyScreen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MyScreen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MyScreen->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MyScreen->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    Label2 = MakeLabel(Panel1, "Label2", QStringLiteral("Строка ввода"), 8, 40);
    InputLine = Named(new QLineEdit(Panel1), "InputLine");
    InputLine->setGeometry(8, 60, 113, 24);
    InputLine->setMaxLength(std::numeric_limits<int>::max());
    InputLine->clear();
    forInput = MakeLabel(Panel1, "forInput", QString(), 10, 94);
}

void TForm1::createCounters() {
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Тактов:"), 652, 8);
    ClockCounter = MakeLabel(this, "ClockCounter", QStringLiteral("0"), 708, 8);
    Label5 = MakeLabel(this, "Label5", QStringLiteral("Для каждого ПУ:"), 652, 30);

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
    takts = Named(new zynt::gui::StringGrid(kCellWidth, kCellHeight, this), "takts");
    takts->setModel(counters);
    takts->setCornerText(QStringLiteral(" \\ПУ"));
    takts->setGeometry(616, 48, 366, 81);
    takts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    takts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    takts->setTextElideMode(Qt::ElideNone);  // a narrow cell clips its text
    takts->markCell(0, 0);                   // SelectCell(takts, 0, 0): no counter cell marked
}

void TForm1::arrangeTabOrder() {
    QWidget* const order[] = {BitBtn3,   BitBtn1,   ComboBox1, BitBtn2,  takts,
                              RegimAuto, RegimStep, BitBtn4,   MyScreen, InputLine};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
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
    if (m_loadAction) m_loadAction();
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
