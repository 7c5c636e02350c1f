#include "p0.h"

#include <QIcon>

#include "exchange.h"
#include "hand_picture.h"
#include "run_traces.h"
#include "shown_text.h"
#include "showprog.h"
#include "window_style.h"

using zynt::kUnits;
using zynt::Word;
using namespace zynt::gui;

namespace {

// Where a unit panel's elements stand, relative to the panel.
struct PanelLayout {
    QPoint title, pcCaption, pcValue, accCaption, accValue, memCaption, memValue;
    QPoint button, instrCaption, instrValue, modeCaption, modeLight;
    QPoint inCaption, inLight, inValue, outCaption, outLight, outValue;
};

// ПУ1 .. ПУ6: the register row with its lights at the bottom.
constexpr PanelLayout kUpperLayout{
    .title = {184, 8},
    .pcCaption = {8, 24},
    .pcValue = {64, 24},
    .accCaption = {8, 48},
    .accValue = {64, 48},
    .memCaption = {8, 64},
    .memValue = {64, 64},
    .button = {108, 20},
    .instrCaption = {108, 48},
    .instrValue = {108, 64},
    .modeCaption = {176, 40},
    .modeLight = {186, 56},
    .inCaption = {8, 96},
    .inLight = {24, 112},
    .inValue = {48, 114},
    .outCaption = {108, 96},
    .outLight = {124, 112},
    .outValue = {148, 114},
};

// ПУ7 .. ПУ9: the register row at the top, facing ПУ0.
constexpr PanelLayout kLowerLayout{
    .title = {184, 8},
    .pcCaption = {8, 64},
    .pcValue = {64, 64},
    .accCaption = {8, 88},
    .accValue = {64, 88},
    .memCaption = {8, 104},
    .memValue = {64, 104},
    .button = {108, 60},
    .instrCaption = {108, 88},
    .instrValue = {108, 104},
    .modeCaption = {176, 48},
    .modeLight = {186, 64},
    .inCaption = {8, 24},
    .inLight = {24, 8},
    .inValue = {48, 10},
    .outCaption = {108, 24},
    .outLight = {124, 8},
    .outValue = {148, 10},
};

// ПУ0: its registers have no lights; the link groups stand on the edges.
constexpr PanelLayout kHubLayout{
    .title = {416, 100},
    .pcCaption = {16, 72},
    .pcValue = {72, 72},
    .accCaption = {16, 96},
    .accValue = {72, 96},
    .memCaption = {16, 112},
    .memValue = {72, 112},
    .button = {116, 68},
    .instrCaption = {116, 96},
    .instrValue = {116, 112},
    .modeCaption = {176, 52},
    .modeLight = {186, 68},
    .inCaption = {224, 88},
    .inLight = {},
    .inValue = {312, 88},
    .outCaption = {224, 112},
    .outLight = {},
    .outValue = {312, 112},
};

constexpr std::array<QRect, kUnits> kPanelRect{
    QRect(32, 166, 689, 209),  QRect(8, 8, 230, 138),     QRect(256, 8, 230, 138),
    QRect(504, 8, 230, 138),   QRect(752, 52, 230, 138),  QRect(752, 208, 230, 138),
    QRect(752, 364, 230, 138), QRect(504, 396, 230, 138), QRect(256, 396, 230, 138),
    QRect(8, 396, 230, 138),
};

// ПУ0's lights and label for link k, on the edge that faces ПУk.
struct LinkGroup {
    QPoint out, in, label;
};
constexpr std::array<LinkGroup, kUnits> kLinkGroup{{
    {},
    {{8, 8}, {32, 8}, {8, 26}},
    {{224, 8}, {248, 8}, {224, 26}},
    {{472, 8}, {496, 8}, {472, 26}},
    {{664, 8}, {664, 32}, {576, 20}},
    {{664, 88}, {664, 112}, {576, 102}},
    {{664, 160}, {664, 184}, {576, 172}},
    {{472, 184}, {496, 184}, {472, 166}},
    {{224, 184}, {248, 184}, {224, 166}},
    {{8, 184}, {32, 184}, {8, 166}},
}};

constexpr std::array<QPoint, kUnits> kChanPlace{
    QPoint(),         QPoint(32, 146),  QPoint(280, 146), QPoint(528, 146), QPoint(776, 192),
    QPoint(776, 348), QPoint(776, 504), QPoint(528, 378), QPoint(280, 378), QPoint(32, 378),
};

// The show-command button of each unit is SpeedButton<n>.
constexpr std::array<int, kUnits> kButtonNumber{3, 1, 2, 4, 5, 6, 7, 8, 9, 10};

constexpr int kModeLightSize = 20;
constexpr int kLinkLightSize = 16;
constexpr int kButtonSize = 24;

QLabel* makeCaption(QWidget* parent, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    // Labels may reach over a button; clicks must get through to it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->move(at);
    label->adjustSize();
    return label;
}

// A label sized once for the widest text it can show, so that new texts
// never change its geometry.
QLabel* makeValueLabel(QWidget* parent, const QString& name, QPoint at, const QString& text,
                       const QStringList& widest) {
    QLabel* label = makeCaption(parent, text, at);
    label->setObjectName(name);
    // The label's own measure: a glyph may reach past the text's advance.
    QSize size = label->sizeHint();
    for (const QString& candidate : widest) {
        label->setText(candidate);
        size = size.expandedTo(label->sizeHint());
    }
    label->setText(text);
    label->resize(size);
    return label;
}

void makeTitle(QWidget* parent, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFont(SansFont(16, true));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, FromBgr(clMaroon));
    label->setPalette(colours);
    label->move(at);
    label->adjustSize();
}

Light* makeLight(QWidget* parent, LightShape shape, int size, const QString& name, QPoint at) {
    auto* light = new Light(shape, parent);
    light->setObjectName(name);
    light->setGeometry(QRect(at, QSize(size, size)));
    return light;
}

void showText(QLabel* label, std::string& shown, std::string_view text) {
    if (shown == text) return;
    shown = text;
    label->setText(zynt::FromUtf8(text));
}

QString unitName(const char* prefix, int u) {
    return QString("%1%2").arg(prefix).arg(u);
}

}  // namespace

TForm_p0::TForm_p0(zynt::Machine& machine, TForm2& form2, QWidget* parent)
    : QWidget(parent), m_machine(machine), m_form2(form2) {
    MakeFixedWindow(*this, " Состояние ПУ0 - ПУ9", {992, 543});
    setFont(SansFont(13));
    const QIcon hand(HandPicture());
    for (int u = 0; u < kUnits; ++u) buildUnit(u, hand);
    buildLinkGroups();
    buildLinkTexts();
    buildLogo();
    FormCreate();
}

void TForm_p0::buildUnit(int u, const QIcon& hand) {
    const PanelLayout& at = u == 0 ? kHubLayout : u <= 6 ? kUpperLayout : kLowerLayout;
    auto* panel = new QFrame(this);
    panel->setObjectName(QString("Panel%1").arg(u == 0 ? 10 : u));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(kPanelRect[u]);
    UnitPanel[u] = panel;

    const QStringList numbers{"-2147483648"};
    auto value = [&](const char* prefix, QPoint place) {
        return makeValueLabel(panel, unitName(prefix, u), place, "0", numbers);
    };
    makeTitle(panel, unitName("ПУ", u), at.title);
    makeCaption(panel, "СчАК", at.pcCaption);
    ValueLabel[u][kPc] = value("pc", at.pcValue);
    makeCaption(panel, "суммат.", at.accCaption);
    ValueLabel[u][kAcc] = value("sm", at.accValue);
    makeCaption(panel, "память", at.memCaption);
    ValueLabel[u][kMem] = value("me", at.memValue);
    makeCaption(panel, "рег. ввода", at.inCaption);
    ValueLabel[u][kInReg] = value("Ri", at.inValue);
    makeCaption(panel, "рег. вывода", at.outCaption);
    ValueLabel[u][kOutReg] = value("Ro", at.outValue);
    if (u == 0) {
        // ПУ0 has one input and one output register for all nine links.
        ValueLabel[0][kInReg]->setObjectName("Ri0_1");
        ValueLabel[0][kOutReg]->setObjectName("Ro0_1");
    } else {
        InLightShape[u] =
            makeLight(panel, LightShape::Circle, kLinkLightSize, unitName("I", u), at.inLight);
        OutLightShape[u] =
            makeLight(panel, LightShape::Circle, kLinkLightSize, unitName("O", u), at.outLight);
    }

    makeCaption(panel, "команда", at.instrCaption);
    // Commands are at most two characters long.
    InstrLabel[u] = makeValueLabel(panel, unitName(u == 1 ? "instr" : "Instr", u), at.instrValue,
                                   "", {"WW", "MW", "M+"});
    makeCaption(panel, "режим", at.modeCaption);
    ModeLight[u] =
        makeLight(panel, LightShape::RoundSquare, kModeLightSize, unitName("reg", u), at.modeLight);

    auto* button = new QToolButton(panel);
    button->setObjectName(unitName("SpeedButton", kButtonNumber[u]));
    button->setGeometry(QRect(at.button, QSize(kButtonSize, kButtonSize)));
    button->setIcon(hand);
    button->setIconSize({16, 16});
    button->setToolTip("показать команду");
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("Tag", u);
    connect(button, &QToolButton::clicked, this, &TForm_p0::SpeedButton1Click);
    ShowButton[u] = button;
}

void TForm_p0::buildLinkGroups() {
    QFrame* hub = UnitPanel[0];
    for (int k = 1; k < kUnits; ++k) {
        const LinkGroup& at = kLinkGroup[k];
        OutLight0Shape[k] =
            makeLight(hub, LightShape::Circle, kLinkLightSize, unitName("O_0", k), at.out);
        InLight0Shape[k] =
            makeLight(hub, LightShape::Circle, kLinkLightSize, unitName("I_0", k), at.in);
        makeCaption(hub, unitName("ПУ0 <=> ПУ", k), at.label);
    }
}

void TForm_p0::buildLinkTexts() {
    QStringList texts;
    for (int u = 0; u < kUnits; ++u) {
        texts << zynt::FromUtf8(zynt::ReadyText(u)) << zynt::FromUtf8(zynt::TakenText(u));
    }
    for (int k = 1; k < kUnits; ++k) {
        ChanLabel[k] = makeValueLabel(this, unitName("chan", k), kChanPlace[k], "", texts);
    }
}

void TForm_p0::buildLogo() {
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(4, 232, 17, 73);
    Memo1->setFont(MonoFont(13));
    QPalette colours = Memo1->palette();
    colours.setColor(QPalette::Base, FromBgr(clAqua));
    Memo1->setPalette(colours);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box is 17 pixels wide: the default margin would leave no room for a letter.
    Memo1->document()->setDocumentMargin(1);
    Memo1->setPlainText("Z\nY\nN\nT");
}

void TForm_p0::FormCreate() {
    zynt::ClearRunTraces(m_machine);
    for (int u = 0; u < kUnits; ++u) ShowUnit(u);
    refreshLive();
}

void TForm_p0::ShowUnit(int u) {
    if (u < 0 || u >= kUnits) return;
    const zynt::Machine& m = m_machine;
    const bool hub = u == 0;
    const std::array<Word, kValues> values{m.PC[u], m.Acc[u], m.Mem[u], hub ? m.InReg0 : m.InReg[u],
                                           hub ? m.OutReg0 : m.OutReg[u]};
    for (int i = 0; i < kValues; ++i) {
        if (values[i] == m_shownValues[u][i]) continue;
        m_shownValues[u][i] = values[i];
        ValueLabel[u][i]->setText(QString::number(values[i]));
    }
    ModeLight[u]->setColour(m.ModeColor[u]);
}

void TForm_p0::refreshLive() {
    const zynt::Machine& m = m_machine;
    for (int k = 1; k < kUnits; ++k) {
        OutLight0Shape[k]->setLit(m.OutLight0[k]);
        InLight0Shape[k]->setLit(m.InLight0[k]);
        OutLightShape[k]->setLit(m.OutLight[k]);
        InLightShape[k]->setLit(m.InLight[k]);
        showText(ChanLabel[k], m_shownChan[k], m.ChanText[k]);
    }
    for (int u = 0; u < kUnits; ++u) {
        showText(InstrLabel[u], m_shownInstr[u], m.InstrText[u]);
        if (UnitPanel[u]->isHidden() == m.PanelVisible[u])
            UnitPanel[u]->setVisible(m.PanelVisible[u]);
    }
}

void TForm_p0::SpeedButton1Click() {
    const int u = sender()->property("Tag").toInt();
    const int column = u + 1;
    const int row = zynt::WrapAdd(m_machine.PC[u], 1);
    // Sets the core's selection and shows it directly rather than through the
    // machine's UI, so the button works whatever UI the machine has.
    m_machine.ProgramTable.setSelection(column, row);
    m_form2.markCell(column, row);
    BringUp(m_form2);
}
