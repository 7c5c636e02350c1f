#include "unit_state_window.h"

#include <QShortcut>

#include "exchange.h"
#include "fitted_text.h"
#include "layout_builder.h"
#include "program_table_window.h"
#include "run_traces.h"
#include "shown_text.h"
#include "unit_state_layout.h"
#include "window_style.h"

using zynt::kUnits;
using zynt::Word;
using namespace zynt::gui;

namespace {

void showText(QLabel* label, std::string& shown, std::string_view text) {
    if (shown == text) return;
    shown = text;
    label->setText(zynt::FromUtf8(text));
}

// The ink a value may take: up to the nearest control beside it on the
// right, or the panel's edge, less a blank.
int RoomBeside(const QWidget& value) {
    const QRect at = value.geometry();
    const QWidget& panel = *value.parentWidget();
    int end = panel.contentsRect().right() + 1;
    for (const QWidget* other : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = other->geometry();
        if (other != &value && g.left() > at.left() && g.top() <= at.bottom() &&
            g.bottom() >= at.top())
            end = std::min(end, g.left());
    }
    return end - at.left() - value.fontMetrics().horizontalAdvance(QLatin1Char(' ')) - 1;
}

}  // namespace

UnitStateWindow::UnitStateWindow(zynt::Machine& machine, ProgramTableWindow& programTable,
                                 QWidget* parent)
    : QWidget(parent), m_machine(machine), m_programTable(programTable) {
    const zynt::layout::WindowLayout& layout = zynt::layout::UnitStateLayout();
    MakeFixedWindow(*this, Caption(layout), ClientSize(layout));
    setFont(ToQFont(layout.font));
    BuildControls(*this, layout);
    for (QLabel* label : findChildren<QLabel*>()) {
        // Labels may reach over a button; clicks must get through to it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    for (const zynt::layout::Row& row : layout.rows) findShown(row);
    for (int u = 0; u < kUnits; ++u)
        for (int i = 0; i < kValues; ++i) m_valueRoom[u][i] = RoomBeside(*ValueLabel[u][i]);
    setUpLogo();
    showStartState();
}

void UnitStateWindow::findShown(const zynt::layout::Row& row) {
    const bool showButton = row.kind == zynt::layout::Kind::ToolButton && row.unit >= 0;
    if (row.field.empty() && !showButton) return;
    QWidget* control = NamedControl<QWidget>(*this, row.name.c_str());
    if (showButton) return wireShowButton(row.unit, static_cast<QToolButton*>(control));
    if (row.link >= 0) return findLinkField(row, control);
    const auto u = static_cast<std::size_t>(row.unit);
    // The registers, in the order ShowUnit reads them.
    constexpr std::string_view kValueFields[kValues] = {"PC", "Acc", "Mem", "InReg", "OutReg"};
    for (int i = 0; i < kValues; ++i)
        if (row.field == kValueFields[i]) ValueLabel[u][i] = static_cast<QLabel*>(control);
    if (row.field == "ModeColor") ModeLight[u] = static_cast<Light*>(control);
    if (row.field == "InstrText") InstrLabel[u] = static_cast<QLabel*>(control);
    if (row.field == "PanelVisible") UnitPanel[u] = static_cast<QFrame*>(control);
}

void UnitStateWindow::findLinkField(const zynt::layout::Row& row, QWidget* control) {
    const auto k = static_cast<std::size_t>(row.link);
    if (row.field == "ChanText") {
        ChanLabel[k] = static_cast<QLabel*>(control);
        return;
    }
    auto* light = static_cast<Light*>(control);
    if (row.lit && row.dark) light->setLitColours(*row.lit, *row.dark);
    const std::pair<std::string_view, std::array<Light*, kUnits>*> lights[] = {
        {"OutLight0", &OutLight0Shape}, {"InLight0", &InLight0Shape},
        {"OutLight", &OutLightShape},   {"InLight", &InLightShape},
    };
    for (const auto& [field, shapes] : lights)
        if (row.field == field) (*shapes)[k] = light;
}

void UnitStateWindow::wireShowButton(int u, QToolButton* button) {
    ShowButton[static_cast<std::size_t>(u)] = button;
    connect(button, &QToolButton::clicked, this, &UnitStateWindow::onShowCommandClicked);
    // The buttons take no focus; the unit's digit is the keyboard's way to them.
    connect(new QShortcut(QKeySequence(Qt::Key_0 + u), this), &QShortcut::activated, button,
            &QToolButton::click);
}

void UnitStateWindow::setUpLogo() {
    logo = NamedControl<QPlainTextEdit>(*this, "Memo1");
    logo->setReadOnly(true);
    logo->setLineWrapMode(QPlainTextEdit::NoWrap);
    logo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    logo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box is 17 pixels wide: the default margin would leave no room for a letter.
    logo->document()->setDocumentMargin(1);
}

void UnitStateWindow::showStartState() {
    zynt::ClearRunTraces(m_machine);
    for (int u = 0; u < kUnits; ++u) ShowUnit(u);
    refreshLive();
}

void UnitStateWindow::ShowUnit(int u) {
    if (u < 0 || u >= kUnits) return;
    const zynt::Machine& m = m_machine;
    const bool hub = u == 0;
    const std::array<Word, kValues> values{m.PC[u], m.Acc[u], m.Mem[u], hub ? m.InReg0 : m.InReg[u],
                                           hub ? m.OutReg0 : m.OutReg[u]};
    for (int i = 0; i < kValues; ++i) {
        if (values[i] == m_shownValues[u][i]) continue;
        m_shownValues[u][i] = values[i];
        SetFittedText(*ValueLabel[u][i], QString::number(values[i]), m_valueRoom[u][i]);
    }
    ModeLight[u]->setColour(m.ModeColor[u]);
}

void UnitStateWindow::refreshLive() {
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

void UnitStateWindow::onShowCommandClicked() {
    const int u = sender()->property("Tag").toInt();
    const auto [column, row] = zynt::ProgramTable::cellOf(u, m_machine.PC[u]);
    // Sets the core's selection and shows it directly rather than through the
    // machine's UI, so the button works whatever UI the machine has.
    m_machine.ProgramTable.setSelection(column, row);
    m_programTable.markCell(column, row);
    BringUp(m_programTable);
}
