#pragma once

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <string>

#include "light.h"
#include "machine.h"

class TForm2;

// The unit state window: registers, mode light and current command of every
// unit, the four lights and the status text of every link.
//
// Values and mode lights change on screen only through ShowUnit; lights,
// texts and panel visibility follow the machine at every refreshLive. Both
// touch a control only when what it shows changes.
class TForm_p0 : public QWidget {
    Q_OBJECT

public:
    using Light = zynt::gui::Light;

    TForm_p0(zynt::Machine& machine, TForm2& form2, QWidget* parent = nullptr);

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
    QPlainTextEdit* Memo1 = nullptr;

    // The controls under their own names, bound to the tables.
    QFrame*& Panel1 = UnitPanel[1];
    QFrame*& Panel2 = UnitPanel[2];
    QFrame*& Panel3 = UnitPanel[3];
    QFrame*& Panel4 = UnitPanel[4];
    QFrame*& Panel5 = UnitPanel[5];
    QFrame*& Panel6 = UnitPanel[6];
    QFrame*& Panel7 = UnitPanel[7];
    QFrame*& Panel8 = UnitPanel[8];
    QFrame*& Panel9 = UnitPanel[9];
    QFrame*& Panel10 = UnitPanel[0];
    QLabel*& pc0 = ValueLabel[0][kPc];
    QLabel*& pc1 = ValueLabel[1][kPc];
    QLabel*& pc2 = ValueLabel[2][kPc];
    QLabel*& pc3 = ValueLabel[3][kPc];
    QLabel*& pc4 = ValueLabel[4][kPc];
    QLabel*& pc5 = ValueLabel[5][kPc];
    QLabel*& pc6 = ValueLabel[6][kPc];
    QLabel*& pc7 = ValueLabel[7][kPc];
    QLabel*& pc8 = ValueLabel[8][kPc];
    QLabel*& pc9 = ValueLabel[9][kPc];
    QLabel*& sm0 = ValueLabel[0][kAcc];
    QLabel*& sm1 = ValueLabel[1][kAcc];
    QLabel*& sm2 = ValueLabel[2][kAcc];
    QLabel*& sm3 = ValueLabel[3][kAcc];
    QLabel*& sm4 = ValueLabel[4][kAcc];
    QLabel*& sm5 = ValueLabel[5][kAcc];
    QLabel*& sm6 = ValueLabel[6][kAcc];
    QLabel*& sm7 = ValueLabel[7][kAcc];
    QLabel*& sm8 = ValueLabel[8][kAcc];
    QLabel*& sm9 = ValueLabel[9][kAcc];
    QLabel*& me0 = ValueLabel[0][kMem];
    QLabel*& me1 = ValueLabel[1][kMem];
    QLabel*& me2 = ValueLabel[2][kMem];
    QLabel*& me3 = ValueLabel[3][kMem];
    QLabel*& me4 = ValueLabel[4][kMem];
    QLabel*& me5 = ValueLabel[5][kMem];
    QLabel*& me6 = ValueLabel[6][kMem];
    QLabel*& me7 = ValueLabel[7][kMem];
    QLabel*& me8 = ValueLabel[8][kMem];
    QLabel*& me9 = ValueLabel[9][kMem];
    QLabel*& Ri0_1 = ValueLabel[0][kInReg];
    QLabel*& Ro0_1 = ValueLabel[0][kOutReg];
    QLabel*& Ri1 = ValueLabel[1][kInReg];
    QLabel*& Ri2 = ValueLabel[2][kInReg];
    QLabel*& Ri3 = ValueLabel[3][kInReg];
    QLabel*& Ri4 = ValueLabel[4][kInReg];
    QLabel*& Ri5 = ValueLabel[5][kInReg];
    QLabel*& Ri6 = ValueLabel[6][kInReg];
    QLabel*& Ri7 = ValueLabel[7][kInReg];
    QLabel*& Ri8 = ValueLabel[8][kInReg];
    QLabel*& Ri9 = ValueLabel[9][kInReg];
    QLabel*& Ro1 = ValueLabel[1][kOutReg];
    QLabel*& Ro2 = ValueLabel[2][kOutReg];
    QLabel*& Ro3 = ValueLabel[3][kOutReg];
    QLabel*& Ro4 = ValueLabel[4][kOutReg];
    QLabel*& Ro5 = ValueLabel[5][kOutReg];
    QLabel*& Ro6 = ValueLabel[6][kOutReg];
    QLabel*& Ro7 = ValueLabel[7][kOutReg];
    QLabel*& Ro8 = ValueLabel[8][kOutReg];
    QLabel*& Ro9 = ValueLabel[9][kOutReg];
    Light*& reg0 = ModeLight[0];
    Light*& reg1 = ModeLight[1];
    Light*& reg2 = ModeLight[2];
    Light*& reg3 = ModeLight[3];
    Light*& reg4 = ModeLight[4];
    Light*& reg5 = ModeLight[5];
    Light*& reg6 = ModeLight[6];
    Light*& reg7 = ModeLight[7];
    Light*& reg8 = ModeLight[8];
    Light*& reg9 = ModeLight[9];
    QLabel*& Instr0 = InstrLabel[0];
    QLabel*& instr1 = InstrLabel[1];
    QLabel*& Instr2 = InstrLabel[2];
    QLabel*& Instr3 = InstrLabel[3];
    QLabel*& Instr4 = InstrLabel[4];
    QLabel*& Instr5 = InstrLabel[5];
    QLabel*& Instr6 = InstrLabel[6];
    QLabel*& Instr7 = InstrLabel[7];
    QLabel*& Instr8 = InstrLabel[8];
    QLabel*& Instr9 = InstrLabel[9];
    Light*& O_01 = OutLight0Shape[1];
    Light*& O_02 = OutLight0Shape[2];
    Light*& O_03 = OutLight0Shape[3];
    Light*& O_04 = OutLight0Shape[4];
    Light*& O_05 = OutLight0Shape[5];
    Light*& O_06 = OutLight0Shape[6];
    Light*& O_07 = OutLight0Shape[7];
    Light*& O_08 = OutLight0Shape[8];
    Light*& O_09 = OutLight0Shape[9];
    Light*& I_01 = InLight0Shape[1];
    Light*& I_02 = InLight0Shape[2];
    Light*& I_03 = InLight0Shape[3];
    Light*& I_04 = InLight0Shape[4];
    Light*& I_05 = InLight0Shape[5];
    Light*& I_06 = InLight0Shape[6];
    Light*& I_07 = InLight0Shape[7];
    Light*& I_08 = InLight0Shape[8];
    Light*& I_09 = InLight0Shape[9];
    Light*& O1 = OutLightShape[1];
    Light*& O2 = OutLightShape[2];
    Light*& O3 = OutLightShape[3];
    Light*& O4 = OutLightShape[4];
    Light*& O5 = OutLightShape[5];
    Light*& O6 = OutLightShape[6];
    Light*& O7 = OutLightShape[7];
    Light*& O8 = OutLightShape[8];
    Light*& O9 = OutLightShape[9];
    Light*& I1 = InLightShape[1];
    Light*& I2 = InLightShape[2];
    Light*& I3 = InLightShape[3];
    Light*& I4 = InLightShape[4];
    Light*& I5 = InLightShape[5];
    Light*& I6 = InLightShape[6];
    Light*& I7 = InLightShape[7];
    Light*& I8 = InLightShape[8];
    Light*& I9 = InLightShape[9];
    QLabel*& chan1 = ChanLabel[1];
    QLabel*& chan2 = ChanLabel[2];
    QLabel*& chan3 = ChanLabel[3];
    QLabel*& chan4 = ChanLabel[4];
    QLabel*& chan5 = ChanLabel[5];
    QLabel*& chan6 = ChanLabel[6];
    QLabel*& chan7 = ChanLabel[7];
    QLabel*& chan8 = ChanLabel[8];
    QLabel*& chan9 = ChanLabel[9];
    QToolButton*& SpeedButton1 = ShowButton[1];
    QToolButton*& SpeedButton2 = ShowButton[2];
    QToolButton*& SpeedButton3 = ShowButton[0];
    QToolButton*& SpeedButton4 = ShowButton[3];
    QToolButton*& SpeedButton5 = ShowButton[4];
    QToolButton*& SpeedButton6 = ShowButton[5];
    QToolButton*& SpeedButton7 = ShowButton[6];
    QToolButton*& SpeedButton8 = ShowButton[7];
    QToolButton*& SpeedButton9 = ShowButton[8];
    QToolButton*& SpeedButton10 = ShowButton[9];

private:
    void FormCreate();
    void SpeedButton1Click();

    void buildUnit(int u, const QIcon& hand);
    void buildLinkGroups();
    void buildLinkTexts();
    void buildLogo();

    zynt::Machine& m_machine;
    TForm2& m_form2;
    // What the controls show now, so that an unchanged value costs no repaint.
    std::array<std::array<zynt::Word, kValues>, zynt::kUnits> m_shownValues{};
    // The ink each value may take before it meets its neighbour.
    std::array<std::array<int, kValues>, zynt::kUnits> m_valueRoom{};
    std::array<std::string, zynt::kUnits> m_shownInstr;
    std::array<std::string, zynt::kUnits> m_shownChan;
};
