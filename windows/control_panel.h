#pragma once

#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "machine.h"
#include "run_control.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zynt::gui {
class StringGrid;
}

// The control panel, the main window: the run buttons, mode and speed, the
// console of ПУ0, the clock count and the per-unit counters.
class ControlPanel : public QWidget {
    Q_OBJECT

public:
    ControlPanel(zynt::Machine& machine, zynt::RunControl& control, QWidget* parent = nullptr);

    // The windows that the unit state and program table buttons bring up.
    void setOtherWindows(QWidget* unitState, QWidget* programTable);
    // The timeline window that its button brings up; its first showing
    // places it, so the button only asks for it.
    void setTimelineWindow(std::function<void()> bringUpTimeline);
    // Runs after every action of this window so that all windows show its
    // effect; tableTouched says the program table may have changed. Without
    // it only this window is brought up to date.
    void setSyncAll(std::function<void(bool tableTouched)> syncAll);
    // What "Загрузить" runs: the open dialog, then the load of the chosen
    // file, by the owner that knows which file was loaded.
    void setLoadAction(std::function<void()> load);
    // Asked before the window closes, which ends the program; false keeps it open.
    void setMayClose(std::function<bool()> mayClose) { m_mayClose = std::move(mayClose); }
    // " (изменён)" after the file name: the file changed on disk
    // after it was loaded.
    void markFileChanged(bool changed);

    // Mirrors the machine and run control: sets only what changed. Only a
    // load sets the input line, and comparing it costs its whole length, so
    // it is looked at only when afterLoad says a load may have run.
    void syncFromMachine(bool afterLoad = true);

    // The controls, each with its objectName, by which tests and traces find it.
    QPushButton* loadButton;              // BitBtn3, "Загрузить"
    QPushButton* startButton;             // BitBtn1, "Пуск"
    QPushButton* stopButton;              // BitBtn2, "Стоп"
    QPushButton* continueButton;          // BitBtn4, "Дальше"
    QLabel* fileName;                     // FN1
    QGroupBox* modeGroup;                 // Regim
    QRadioButton* autoMode;               // RegimAuto
    QRadioButton* stepMode;               // RegimStep
    QLabel* speedCaption;                 // Label4
    QComboBox* speedList;                 // ComboBox1
    QLabel* windowsCaption;               // Label6
    QToolButton* unitStateButton;         // SpeedButton1
    QToolButton* programTableButton;      // SpeedButton2
    QToolButton* timelineButton;          // SpeedButton3
    QToolButton* statsButton;             // SpeedButton4
    QFrame* consolePanel;                 // Panel1
    QLabel* outputCaption;                // Label1
    QPlainTextEdit* outputScreen;         // MyScreen
    QLabel* inputCaption;                 // Label2
    QLineEdit* inputLine;                 // InputLine
    QLabel* unreadInput;                  // forInput
    QLabel* clockCaption;                 // Label3
    QLabel* clockCounter;                 // ClockCounter
    QLabel* countersCaption;              // Label5
    zynt::gui::StringGrid* unitCounters;  // takts

signals:
    // The first show event: the moment to place the windows.
    void firstShown();
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void findControls();
    void setUpRunControls();
    void setUpConsole();
    void setUpCounters();
    void connectHandlers();

    void onLoadClicked();
    void onStartClicked();
    void onStopClicked();
    void onContinueClicked();
    void afterAction(bool tableTouched);
    void showFileName();

    void syncButtons();
    void syncFocus();
    void syncCounters();
    void syncScreen();
    void syncInput(bool afterLoad);
    void setCounterCell(int column, int row, std::optional<zynt::Word> value);

    zynt::Machine& m_machine;
    zynt::RunControl& m_control;
    QWidget* m_unitState = nullptr;
    QWidget* m_programTable = nullptr;
    std::function<void(bool)> m_syncAll;
    std::function<void()> m_loadAction;
    std::function<bool()> m_mayClose;
    std::function<void()> m_bringUpTimeline;
    bool m_wasShown = false;

    // What the controls show now, to set only what changed.
    zynt::ButtonStates m_shownButtons;
    std::string m_shownFileName;
    bool m_fileChanged = false;
    zynt::Word m_shownClock = 0;
    std::array<std::array<std::optional<zynt::Word>, zynt::kUnits>, 2> m_shownCounters{};
    std::size_t m_shownScreenLines = 0;
    std::string m_shownInputLine;
    std::string m_shownRest;  // the head of the unread input last shown
};
