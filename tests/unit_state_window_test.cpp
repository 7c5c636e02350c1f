/*
 * Checks the window that displays the state of all units: its controls and their places, and which
 * call brings which machine data to the screen. Tests change the Machine directly and then call
 * refreshLive or ShowUnit, because the two have separate duties: refreshLive updates exchange
 * lights, link texts, command texts and panel visibility, while ShowUnit updates one unit's
 * numbers and mode light. Others drive the window through ClockTick, a loaded program file, or the
 * buttons and digit keys that mark a unit's current command in the program table.
 */
#include <QTest>
#include <climits>
#include <memory>

#include "all_proc.h"
#include "loader.h"
#include "window_fixture.h"

using namespace zynt;
using zynt::gui::Light;

namespace {

// Lists every name the window must provide. Some break the pattern and stand in the first line:
// the hub's registers are Ri0_1 and Ro0_1, its panel is Panel10, and unit 1 has a lower-case
// instr1, which is why the loop below adds Instr only from 2 up.
QStringList ControlNames() {
    QStringList names{"Ri0_1", "Ro0_1", "Instr0", "instr1", "Memo1", "Panel10"};
    for (int u = 0; u < kUnits; ++u) {
        names << QString("pc%1").arg(u) << QString("sm%1").arg(u) << QString("me%1").arg(u)
              << QString("reg%1").arg(u) << QString("SpeedButton%1").arg(u + 1);
    }
    for (int k = 1; k < kUnits; ++k) {
        names << QString("Panel%1").arg(k) << QString("Ri%1").arg(k) << QString("Ro%1").arg(k)
              << QString("O_0%1").arg(k) << QString("I_0%1").arg(k) << QString("O%1").arg(k)
              << QString("I%1").arg(k) << QString("chan%1").arg(k);
        if (k > 1) names << QString("Instr%1").arg(k);
    }
    return names;
}

QList<Light*> AllLights(UnitStateWindow& form) {
    return form.findChildren<Light*>();
}

// The program of one tick that leaves ПУ0 on an ordinary command, ПУ1 on an
// exchange and ПУ2 idle.
void LoadModeProgram(Machine& m) {
    // Two commands keep the hub busy for two ticks. Neither is an exchange, so the O of unit 1
    // finds no partner and stays waiting.
    SetColumn(m, 0, {"1", "1"});
    SetColumn(m, 1, {"O"});
    Translate(m);
}

}  // namespace

// Qt Test calls the private slots one by one, and runs a slot that has a _data twin once for each
// row of its table. Each test builds its own machine and windows, so none depends on what an
// earlier one left behind.
class UnitStateWindowTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasItsName();
    void startUpShowsZeroSilverAndNoText();
    void creationResetsModeAndTexts();
    void valuesShowOnlyThroughShowUnit_data();
    void valuesShowOnlyThroughShowUnit();
    void showUnitOutsideTheUnitsDoesNothing();
    void longValuesAreDrawnOnlyAsNarrowAsTheirRoomNeeds();
    void modeLightsFollowTheCommand();
    void lightsAndTextsFollowEveryRefresh();
    void showCommandButtonMarksTheUnitsCommand_data();
    void showCommandButtonMarksTheUnitsCommand();
    void finishedUnitMarksTheCellBelowItsProgram();
    void panelsFollowTheLoadedFile();
    void controlsStandWhereTheyBelong_data();
    void controlsStandWhereTheyBelong();
    void windowIsFixedAndClosingOnlyHides();
};

void UnitStateWindowTest::everyControlHasItsName() {
    Windows w;
    const QStringList names = ControlNames();
    // 6 irregular names, 5 for each of 10 units, 8 for each of 9 link units and 8 Instr labels: 6
    // + 50 + 72 + 8 = 136.
    QCOMPARE(names.size(), 136);
    for (const QString& name : names) {
        // Collecting all matches, instead of taking the first, makes a duplicate name fail as well
        // as an absent one.
        const QList<QWidget*> found = w.units.findChildren<QWidget*>(name);
        QVERIFY2(found.size() == 1, qPrintable(name));
    }
    // The named controls and the lookup tables are the same controls.
    QCOMPARE(w.units.findChild<QFrame*>("Panel10"), w.units.UnitPanel[0]);
    QCOMPARE(w.units.findChild<QLabel*>("instr1"), w.units.InstrLabel[1]);
    QCOMPARE(w.units.findChild<QLabel*>("Ri0_1"), w.units.ValueLabel[0][UnitStateWindow::kInReg]);
    QCOMPARE(w.units.findChild<Light*>("O_07"), w.units.OutLight0Shape[7]);
    QCOMPARE(w.units.findChild<Light*>("I3"), w.units.InLightShape[3]);
    QCOMPARE(w.units.findChild<QLabel*>("chan6"), w.units.ChanLabel[6]);
    // Show-command buttons: SpeedButton3 is ПУ0's, SpeedButton1/2 ПУ1/2, then one up.
    const int button[kUnits] = {3, 1, 2, 4, 5, 6, 7, 8, 9, 10};
    for (int u = 0; u < kUnits; ++u) {
        QToolButton* b = w.units.ShowButton[u];
        QCOMPARE(b->objectName(), QString("SpeedButton%1").arg(button[u]));
        // The Tag carries the unit number, which the name does not give: SpeedButton3 has Tag 0
        // and SpeedButton4 has Tag 3.
        QCOMPARE(b->property("Tag").toInt(), u);
        QCOMPARE(b->toolTip(), QStringLiteral("показать команду (клавиша %1)").arg(u));
        QVERIFY(!b->icon().isNull());
        QCOMPARE(b->parentWidget(), w.units.UnitPanel[u]);
    }
    QCOMPARE(w.units.findChild<QToolButton*>("SpeedButton3"), w.units.ShowButton[0]);
    QCOMPARE(w.units.findChild<QToolButton*>("SpeedButton4"), w.units.ShowButton[3]);
}

void UnitStateWindowTest::startUpShowsZeroSilverAndNoText() {
    Windows w;
    // Five kinds of value for ten units make the 50 labels. The digit after the prefix also admits
    // Ri0_1 and Ro0_1.
    const QRegularExpression valueName("^(pc|sm|me|Ri|Ro)\\d");
    const QList<QLabel*> values = w.units.findChildren<QLabel*>(valueName);
    QCOMPARE(values.size(), 50);
    for (QLabel* label : values) QCOMPARE(label->text(), "0");

    const QList<Light*> lights = AllLights(w.units);
    // Ten mode lights, one per unit, plus four exchange lights for each of the nine links: in and
    // out at the hub's end, in and out at the unit's.
    QCOMPARE(lights.size(), 10 + 36);
    for (Light* light : lights) {
        QCOMPARE(light->colour(), Colour::Silver);
    }
    for (int u = 0; u < kUnits; ++u) QCOMPARE(w.units.InstrLabel[u]->text(), "");
    for (int k = 1; k < kUnits; ++k) QCOMPARE(w.units.ChanLabel[k]->text(), "");
    // The window has not been shown, so isVisible would be false for every panel. isHidden tells
    // whether a panel itself was switched off.
    for (QFrame* panel : w.units.UnitPanel) QVERIFY(!panel->isHidden());

    QCOMPARE(w.units.logo->toPlainText(), "Z\nY\nN\nT");
    QVERIFY(w.units.logo->isReadOnly());
    QCOMPARE(w.units.logo->palette().color(QPalette::Base), QColor(0, 255, 255));
}

void UnitStateWindowTest::creationResetsModeAndTexts() {
    // A machine that already carries a run's traces when the window is created.
    RecordingUi ui;
    // The machine has to be filled before the windows exist, so the test builds them itself. The
    // program window comes first because the unit window is given a reference to it.
    Machine m(ui);
    m.ModeColor.fill(Colour::Yellow);
    m.InstrText[4] = "MW";
    m.ChanText[4] = ReadyText(4);
    m.Acc[4] = 12;
    ProgramTableWindow programs(m);
    UnitStateWindow units(m, programs);

    // Creating the window writes to the machine too: mode colours and both kinds of text are
    // cleared there, not just on screen. The accumulator is left as it was.
    QCOMPARE(m.ModeColor[4], Colour::Silver);
    QVERIFY(m.InstrText[4].empty());
    QVERIFY(m.ChanText[4].empty());
    QCOMPARE(units.findChild<Light*>("reg4")->colour(), Colour::Silver);
    QCOMPARE(units.findChild<QLabel*>("Instr4")->text(), "");
    QCOMPARE(units.findChild<QLabel*>("chan4")->text(), "");
    // Creation shows every unit's values as the machine holds them.
    QCOMPARE(units.findChild<QLabel*>("sm4")->text(), "12");
}

// The rows cover each kind of register, with the hub's input and output apart from the others, and
// include both ends of the int range.
void UnitStateWindowTest::valuesShowOnlyThroughShowUnit_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("accumulator -5") << 3 << "sm3" << -5 << "-5";
    QTest::newRow("counter max") << 0 << "pc0" << INT_MAX << "2147483647";
    QTest::newRow("memory min") << 9 << "me9" << INT_MIN << "-2147483648";
    QTest::newRow("hub input") << 0 << "Ri0_1" << INT_MIN << "-2147483648";
    QTest::newRow("hub output") << 0 << "Ro0_1" << 42 << "42";
    QTest::newRow("unit input") << 7 << "Ri7" << INT_MAX << "2147483647";
    QTest::newRow("unit output") << 5 << "Ro5" << -1 << "-1";
}

void UnitStateWindowTest::valuesShowOnlyThroughShowUnit() {
    QFETCH(int, unit);
    QFETCH(QString, label);
    QFETCH(int, value);
    QFETCH(QString, text);
    Windows w;
    Machine& m = w.m;
    // Picks the machine field behind a label. The hub's registers are fields of their own, so
    // their exact names must be tested before the general "Ri" prefix, which would otherwise send
    // Ri0_1 to InReg[0]. What is left, such as "Ro5", is an output register.
    Word* field = label.startsWith("pc")   ? &m.PC[unit]
                  : label.startsWith("sm") ? &m.Acc[unit]
                  : label.startsWith("me") ? &m.Mem[unit]
                  : label == "Ri0_1"       ? &m.InReg0
                  : label == "Ro0_1"       ? &m.OutReg0
                  : label.startsWith("Ri") ? &m.InReg[unit]
                                           : &m.OutReg[unit];
    *field = value;
    auto* shown = w.units.findChild<QLabel*>(label);
    QVERIFY(shown);

    // The new value must stay off the screen until its own unit is shown: first a refresh, then
    // ShowUnit for a neighbour. The neighbour stays in range at both ends, being 1 for unit 0 and
    // 8 for unit 9.
    w.units.refreshLive();
    QCOMPARE(shown->text(), "0");
    w.units.ShowUnit(unit == 0 ? 1 : unit - 1);
    QCOMPARE(shown->text(), "0");
    w.units.ShowUnit(unit);
    QCOMPARE(shown->text(), text);
    // The label was sized once for the longest number.
    QVERIFY(shown->width() >= shown->fontMetrics().horizontalAdvance("-2147483648"));
}

void UnitStateWindowTest::longValuesAreDrawnOnlyAsNarrowAsTheirRoomNeeds() {
    Windows w;
    Machine& m = w.m;
    const auto stretch = [](const QLabel* label) {
        // A font with no stretch set reports AnyStretch, which is 0. Reading it as 100 keeps the
        // comparisons below from taking such a font for an extremely narrow one.
        const int s = label->font().stretch();
        return s == QFont::AnyStretch ? int(QFont::Unstretched) : s;
    };
    m.Acc[1] = INT_MIN;     // 44 pixels before "команда"
    m.OutReg[7] = INT_MIN;  // 36 pixels before the title
    m.InReg0 = INT_MIN;     // the hub's wide room
    m.Mem[1] = 12345;
    for (int u : {0, 1, 7}) w.units.ShowUnit(u);
    // The same 11 characters are squeezed harder where there is less room: Ro7 with 36 pixels ends
    // up narrower than sm1 with 44, but not below 25 percent. The hub's roomy label and the short
    // 12345 keep their normal width.
    QVERIFY(stretch(w.units.findChild<QLabel*>("sm1")) < 70);
    QVERIFY(stretch(w.units.findChild<QLabel*>("Ro7")) <
            stretch(w.units.findChild<QLabel*>("sm1")));
    QVERIFY(stretch(w.units.findChild<QLabel*>("Ro7")) >= 25);
    QCOMPARE(stretch(w.units.findChild<QLabel*>("Ri0_1")), 100);
    QCOMPARE(stretch(w.units.findChild<QLabel*>("me1")), 100);
    QCOMPARE(w.units.findChild<QLabel*>("sm1")->text(), "-2147483648");

    // The squeeze must not stick: a short value in the same label brings the font back to full
    // width.
    m.Acc[1] = 5;
    w.units.ShowUnit(1);
    QCOMPARE(stretch(w.units.findChild<QLabel*>("sm1")), 100);
}

void UnitStateWindowTest::showUnitOutsideTheUnitsDoesNothing() {
    Windows w;
    // Every unit gets a value and a colour that differ from what is on screen, so a bad number
    // that was clamped to 0 or 9 would be noticed as much as one that hit another unit.
    for (int u = 0; u < kUnits; ++u) w.m.Acc[u] = 7;
    w.m.ModeColor.fill(Colour::Green);
    w.units.ShowUnit(-1);
    w.units.ShowUnit(10);
    for (int u = 0; u < kUnits; ++u) {
        QCOMPARE(w.units.ValueLabel[u][UnitStateWindow::kAcc]->text(), "0");
        QCOMPARE(w.units.ModeLight[u]->colour(), Colour::Silver);
    }
}

void UnitStateWindowTest::modeLightsFollowTheCommand() {
    Windows w;
    LoadModeProgram(w.m);
    // A program that failed to translate would make the colours below meaningless.
    QVERIFY(w.m.ErrorText.empty());
    w.units.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.units));

    // Nothing is refreshed by hand here: the tick itself has to bring the mode lights up to date.
    // An ordinary command shows green, an exchange still waiting shows yellow, an idle unit
    // silver.
    ClockTick(w.m);
    QCOMPARE(w.units.findChild<Light*>("reg0")->colour(), Colour::Green);
    QCOMPARE(w.units.findChild<Light*>("reg1")->colour(), Colour::Yellow);
    QCOMPARE(w.units.findChild<Light*>("reg2")->colour(), Colour::Silver);
    // $00BBGGRR on screen: green 008000, yellow $00FFFF is red and green.
    QCOMPARE(PixelAt(*w.units.findChild<Light*>("reg0"), 10, 10), QColor(0, 128, 0));
    QCOMPARE(PixelAt(*w.units.findChild<Light*>("reg1"), 10, 10), QColor(255, 255, 0));
    QCOMPARE(PixelAt(*w.units.findChild<Light*>("reg2"), 10, 10), QColor(192, 192, 192));

    // ПУ0 reaches its end mark after its two commands.
    ClockTick(w.m);
    ClockTick(w.m);
    QCOMPARE(w.units.findChild<Light*>("reg0")->colour(), Colour::Silver);
    // Unit 1 is still at its O after three ticks, since the hub never answered.
    QCOMPARE(w.units.findChild<Light*>("reg1")->colour(), Colour::Yellow);
}

void UnitStateWindowTest::lightsAndTextsFollowEveryRefresh() {
    Windows w;
    Machine& m = w.m;
    // Each light is set for a different link, so that a mix-up of hub and unit side, or of in and
    // out, lights the wrong control. I_04 and O7 below are the opposite directions of two lit ones
    // and must stay silver.
    m.OutLight0[4] = true;
    m.InLight0[9] = true;
    m.OutLight[2] = true;
    m.InLight[7] = true;
    m.ChanText[4] = ReadyText(0);
    m.ChanText[7] = TakenText(7);
    m.InstrText[2] = "m+";
    m.Acc[2] = 9;
    m.ModeColor[2] = Colour::Green;
    w.units.refreshLive();

    QCOMPARE(w.units.findChild<Light*>("O_04")->colour(), Colour::Green);
    QCOMPARE(w.units.findChild<Light*>("I_09")->colour(), Colour::Green);
    QCOMPARE(w.units.findChild<Light*>("O2")->colour(), Colour::Green);
    QCOMPARE(w.units.findChild<Light*>("I7")->colour(), Colour::Green);
    QCOMPARE(w.units.findChild<Light*>("I_04")->colour(), Colour::Silver);
    QCOMPARE(w.units.findChild<Light*>("O7")->colour(), Colour::Silver);
    // The text may name another unit than the link it stands at: here link 4 reports the hub's
    // data as ready.
    QCOMPARE(w.units.findChild<QLabel*>("chan4")->text(), "ПУ0: данные готовы");
    QCOMPARE(w.units.findChild<QLabel*>("chan7")->text(), "ПУ7: данные приняты");
    QCOMPARE(w.units.findChild<QLabel*>("Instr2")->text(), "m+");
    // The label must have grown with its text, or the end of the message would be cut off.
    QVERIFY(w.units.findChild<QLabel*>("chan7")->width() >=
            w.units.findChild<QLabel*>("chan7")->sizeHint().width());
    // Values and mode light wait for ShowUnit.
    QCOMPARE(w.units.findChild<QLabel*>("sm2")->text(), "0");
    QCOMPARE(w.units.findChild<Light*>("reg2")->colour(), Colour::Silver);

    // Going back matters too: lights must go out and texts must empty, not just appear.
    m.OutLight0[4] = false;
    m.ChanText[4] = "";
    m.InstrText[2].clear();
    w.units.refreshLive();
    QCOMPARE(w.units.findChild<Light*>("O_04")->colour(), Colour::Silver);
    QCOMPARE(w.units.findChild<QLabel*>("chan4")->text(), "");
    QCOMPARE(w.units.findChild<QLabel*>("Instr2")->text(), "");
}

void UnitStateWindowTest::showCommandButtonMarksTheUnitsCommand_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("pc");
    // Chooses between the two ways to give the same order, the unit's button or its digit key.
    QTest::addColumn<bool>("byKey");
    QTest::newRow("ПУ0") << 0 << 4 << false;
    QTest::newRow("ПУ3 (SpeedButton4)") << 3 << 0 << false;
    QTest::newRow("ПУ9") << 9 << 12 << false;
    QTest::newRow("ПУ0 by its digit") << 0 << 4 << true;
    QTest::newRow("ПУ3 by its digit") << 3 << 0 << true;
    QTest::newRow("ПУ9 by its digit") << 9 << 12 << true;
}

void UnitStateWindowTest::showCommandButtonMarksTheUnitsCommand() {
    QFETCH(int, unit);
    QFETCH(int, pc);
    QFETCH(bool, byKey);
    Windows w;
    // PC counts from 0 while the table starts at column 1, row 1: unit 9 at PC 12 is expected at
    // column 10, row 13.
    w.m.PC[unit] = pc;
    w.units.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.units));
    // The program window starts out hidden, so finding it visible later shows that the order
    // opened it.
    QVERIFY(!w.programs.isVisible());

    if (byKey) {
        // The window must be active before the key is sent, as keyboard shortcuts depend on the
        // active window.
        w.units.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.units));
        // Qt's digit keys have consecutive codes, so adding the unit number to Key_0 gives the
        // right key.
        QTest::keyClick(&w.units, Qt::Key(Qt::Key_0 + unit));
    } else {
        QTest::mouseClick(w.units.ShowButton[unit], Qt::LeftButton);
    }
    QCOMPARE(w.m.ProgramTable.selectedColumn(), unit + 1);
    QCOMPARE(w.m.ProgramTable.selectedRow(), pc + 1);
    QCOMPARE(w.programs.programGrid->markedCell(), QPoint(unit + 1, pc + 1));
    QVERIFY(w.programs.isVisible());
    // The button changes no machine state.
    QCOMPARE(w.m.PC[unit], pc);
    // The mark is set in the table and the grid directly, so the recording ui sees none.
    QVERIFY(w.ui.marks.empty());
}

void UnitStateWindowTest::finishedUnitMarksTheCellBelowItsProgram() {
    Windows w;
    SetColumn(w.m, 5, {"1", "2", "M+"});
    Translate(w.m);
    // SetColumn writes to the machine alone, so the program window has to be told to show the new
    // cells.
    w.programs.tableChanged();
    // Three ticks run the three commands and the fourth meets the end mark, leaving PC at 3.
    for (int tick = 0; tick < 4; ++tick) ClockTick(w.m);
    QVERIFY(w.m.atEnd(5));

    w.units.findChild<QToolButton*>("SpeedButton6")->click();
    // PC 3 of unit 5 is column 6, row 4, the empty cell under M+. The model below counts both from
    // 0 and takes the row first, so M+ is at (2, 5) and the marked cell at (3, 5).
    QCOMPARE(w.programs.programGrid->markedCell(), QPoint(6, 4));
    auto* model = w.programs.programGrid->model();
    QCOMPARE(model->index(2, 5).data().toString(), "M+");
    QCOMPARE(model->index(3, 5).data().toString(), "");
}

void UnitStateWindowTest::panelsFollowTheLoadedFile() {
    QTemporaryDir dir;
    Windows w;
    NullTimerBackend backend;
    RunControl control(w.m, backend);
    w.units.show();

    // The two headers give programs to units 2 and 5, so their panels stay along with the hub's,
    // and the other seven disappear.
    const std::string two = WriteProgramFile(dir, "two.zy", ">P2\n1\n>P5\n2\n");
    QCOMPARE(LoadProgramPath(w.m, control, two), LoadResult::Loaded);
    w.units.refreshLive();
    for (int u = 0; u < kUnits; ++u) {
        const bool shown = u == 0 || u == 2 || u == 5;
        QVERIFY2(w.units.UnitPanel[u]->isVisible() == shown, qPrintable(QString::number(u)));
    }
    // The hub's end of every link stays on screen, even where the unit's panel is gone. Placing
    // these controls inside a unit's panel would hide them with it.
    for (int k = 1; k < kUnits; ++k) {
        QVERIFY(w.units.OutLight0Shape[k]->isVisible());
        QVERIFY(w.units.InLight0Shape[k]->isVisible());
        QVERIFY(w.units.ChanLabel[k]->isVisible());
    }

    // Without any header the commands belong to the hub, and the panels shown for the previous
    // file must go away again.
    const std::string plain = WriteProgramFile(dir, "plain.zy", "1\n2\n");
    QCOMPARE(LoadProgramPath(w.m, control, plain), LoadResult::Loaded);
    w.units.refreshLive();
    QVERIFY(w.units.findChild<QFrame*>("Panel10")->isVisible());
    for (int k = 1; k < kUnits; ++k) QVERIFY(!w.units.UnitPanel[k]->isVisible());
}

void UnitStateWindowTest::controlsStandWhereTheyBelong_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");  // an empty size: position only
    // Qt gives a widget's geometry relative to its parent. The buttons, for example, are placed
    // from the corner of their unit's panel, so SpeedButton1 is at 108, 20 within Panel1.
    QTest::newRow("ПУ0 panel") << "Panel10" << QRect(32, 166, 689, 209);
    QTest::newRow("ПУ1 panel") << "Panel1" << QRect(8, 8, 230, 138);
    QTest::newRow("ПУ4 panel") << "Panel4" << QRect(752, 52, 230, 138);
    QTest::newRow("ПУ6 panel") << "Panel6" << QRect(752, 364, 230, 138);
    QTest::newRow("ПУ8 panel") << "Panel8" << QRect(256, 396, 230, 138);
    QTest::newRow("ПУ0 mode") << "reg0" << QRect(186, 68, 20, 20);
    QTest::newRow("ПУ3 mode") << "reg3" << QRect(186, 56, 20, 20);
    QTest::newRow("ПУ7 mode") << "reg7" << QRect(186, 64, 20, 20);
    QTest::newRow("ПУ0 button") << "SpeedButton3" << QRect(116, 68, 24, 24);
    QTest::newRow("ПУ1 button") << "SpeedButton1" << QRect(108, 20, 24, 24);
    QTest::newRow("ПУ9 button") << "SpeedButton10" << QRect(108, 60, 24, 24);
    QTest::newRow("ПУ1 output light") << "O1" << QRect(124, 112, 16, 16);
    QTest::newRow("ПУ8 input light") << "I8" << QRect(24, 8, 16, 16);
    QTest::newRow("link 1 out") << "O_01" << QRect(8, 8, 16, 16);
    QTest::newRow("link 4 in") << "I_04" << QRect(664, 32, 16, 16);
    QTest::newRow("link 6 out") << "O_06" << QRect(664, 160, 16, 16);
    QTest::newRow("link 8 in") << "I_08" << QRect(248, 184, 16, 16);
    QTest::newRow("logo") << "Memo1" << QRect(4, 232, 17, 73);
    // From here on the rows are labels, given with size 0 by 0: their size depends on font and
    // text, so just the corner is compared.
    QTest::newRow("ПУ0 counter") << "pc0" << QRect(72, 72, 0, 0);
    QTest::newRow("ПУ0 input") << "Ri0_1" << QRect(312, 88, 0, 0);
    QTest::newRow("ПУ0 command") << "Instr0" << QRect(116, 112, 0, 0);
    QTest::newRow("ПУ1 command") << "instr1" << QRect(108, 64, 0, 0);
    QTest::newRow("ПУ5 output") << "Ro5" << QRect(148, 114, 0, 0);
    QTest::newRow("ПУ7 input") << "Ri7" << QRect(48, 10, 0, 0);
    QTest::newRow("ПУ9 memory") << "me9" << QRect(64, 104, 0, 0);
    QTest::newRow("link text 1") << "chan1" << QRect(32, 146, 0, 0);
    QTest::newRow("link text 4") << "chan4" << QRect(776, 192, 0, 0);
    QTest::newRow("link text 6") << "chan6" << QRect(776, 504, 0, 0);
    QTest::newRow("link text 8") << "chan8" << QRect(280, 378, 0, 0);
}

void UnitStateWindowTest::controlsStandWhereTheyBelong() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    Windows w;
    auto* control = w.units.findChild<QWidget*>(name);
    QVERIFY(control);
    // A QRect with zero width or height counts as empty, which selects the position-only
    // comparison.
    if (geometry.isEmpty()) {
        QCOMPARE(control->pos(), geometry.topLeft());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
}

void UnitStateWindowTest::windowIsFixedAndClosingOnlyHides() {
    Windows w;
    UnitStateWindow& form = w.units;
    QCOMPARE(form.windowTitle(), " Состояние ПУ0 - ПУ9");
    QCOMPARE(form.size(), QSize(992, 543));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(form.font().pixelSize(), 13);
    QCOMPARE(form.findChild<QLabel*>("sm0")->font().pixelSize(), 13);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // QPointer turns null when its object is deleted, so it shows that closing left the window
    // alive. It has to live on, because the tests go on using it and closing is meant to hide it.
    const QPointer<UnitStateWindow> alive(&form);
    QVERIFY(form.close());
    QVERIFY(alive);
    QVERIFY(!form.isVisible());

    // Hidden, it keeps being brought up to date.
    w.m.Acc[6] = 31;
    w.m.OutLight[6] = true;
    w.units.ShowUnit(6);
    w.units.refreshLive();
    form.show();
    QCOMPARE(form.findChild<QLabel*>("sm6")->text(), "31");
    QCOMPARE(form.findChild<Light*>("O6")->colour(), Colour::Green);
}

// Creates the QApplication that widgets need and runs the slots. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(UnitStateWindowTest)
#include "unit_state_window_test.moc"
