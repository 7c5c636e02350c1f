#include "console.h"

#include "number_syntax.h"

namespace zynt {
namespace {

void hold(Machine& m) {
    m.PC[0] = WrapAdd(m.PC[0], -1);
}

void takeNumber(Machine& m) {
    if (m.InputRest.empty()) {
        RunError(m, "Нет данных в строке ввода!!!");
        return;
    }
    const std::string_view token = m.InputRest.peekToken();
    const auto value = ParseNumber(token);
    if (!value) {
        RunError(m, "Неверное число в строке ввода " + std::string(token) + "!!!");
        return;
    }
    m.InputRest.takeToken();
    m.InReg0 = *value;
    m.ui->ShowUnit(0);
}

}  // namespace

void DoRead(Machine& m, Word op) {
    if (m.ReadPhase == 0) {
        m.ReadPhase = 1;
        hold(m);
        takeNumber(m);
        return;
    }
    m.Acc[0] = op == 8 ? m.InReg0 : WrapAdd(m.Acc[0], m.InReg0);
    m.ReadPhase = 0;
}

void DoWrite(Machine& m) {
    if (m.WritePhase == 0) {
        m.OutReg0 = m.Acc[0];
        m.WritePhase = 1;
        hold(m);
        return;
    }
    m.ScreenLines.push_back(ToDecimal(m.OutReg0));
    m.WritePhase = 0;
}

void RunError(Machine& m, const std::string& message) {
    if (m.stopClock) m.stopClock();
    m.ErrorText = message;
    m.ui->showBox(BoxKind::Error, message);
}

}  // namespace zynt
