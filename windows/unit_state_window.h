#pragma once

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <string>

#include "light.h"
#include "machine.h"
#include "window_layout.h"

class ProgramTableWindow;

// The unit state window: registers, mode light and current command of every
// unit, the four lights and the status text of every link.
//
// Values and mode lights change on screen only through ShowUnit; lights,
// texts and panel visibility follow the machine at every refreshLive. Both
// touch a control only when what it shows changes.
class UnitStateWindow : public QWidget {
    Q_OBJECT

public:
    using Light = zynt::gui::Light;

    UnitStateWindow(zynt::Machine& machine, ProgramTableWindow& programTable,
                    QWidget* parent = nullptr);

    // Copies unit u's five values and mode colour to its panel; u outside 0..9 does nothing.
    void ShowUnit(int u);
    // Shows the current link lights, link texts, command texts and panel visibility.
    void refreshLive();

    // Lookup tables, by unit u = 0..9 or by link k = 1..9 (element 0 unused).
    static constexpr int kPc = 0, kAcc = 1, kMem = 2, kInReg = 3, kOutReg = 4, kValues = 5;
    std::array<QFrame*, zynt::kUnits> UnitPanel{};
    std::array<std::array<QLabel*, kValues>, zynt::kUnits> ValueLabel{};
    std::array<Light*, zynt::kUnits> ModeLight{};
    std::array<QLabel*, zynt::kUnits> InstrLabel{};
    std::array<QToolButton*, zynt::kUnits> ShowButton{};
    std::array<Light*, zynt::kUnits> OutLight0Shape{};
    std::array<Light*, zynt::kUnits> InLight0Shape{};
    std::array<Light*, zynt::kUnits> OutLightShape{};
    std::array<Light*, zynt::kUnits> InLightShape{};
    std::array<QLabel*, zynt::kUnits> ChanLabel{};
    QPlainTextEdit* logo = nullptr;

private:
    void showStartState();
    void onShowCommandClicked();

    // Each control that shows a field, found by its layout row.
    void findShown(const zynt::layout::Row& row);
    void findLinkField(const zynt::layout::Row& row, QWidget* control);
    void wireShowButton(int u, QToolButton* button);
    void setUpLogo();

    zynt::Machine& m_machine;
    ProgramTableWindow& m_programTable;
    // What the controls show now, so that an unchanged value costs no repaint.
    std::array<std::array<zynt::Word, kValues>, zynt::kUnits> m_shownValues{};
    // The ink each value may take before it meets its neighbour.
    std::array<std::array<int, kValues>, zynt::kUnits> m_valueRoom{};
    std::array<std::string, zynt::kUnits> m_shownInstr;
    std::array<std::string, zynt::kUnits> m_shownChan;
};
