#include "deadlock.h"

#include "exchange.h"

namespace zynt {

std::string UnitName(int u) {
    return "ПУ" + std::to_string(u);
}

namespace {

std::string CommandAt(const Machine& m, int u) {
    return std::string(m.ProgramTable.commandAt(u, m.PC[u]));
}

bool Sends(Word op) {
    return KindOf(op) == Opcode::Send;
}

std::string WhyNot(const DeadlockWait& w) {
    const std::string partner = UnitName(w.partner);
    switch (w.cause) {
        case WaitCause::PartnerFinished:
            return w.partnerHasProgram ? partner + " уже закончил программу."
                                       : "у " + partner + " нет программы.";
        case WaitCause::PartnerWaits:
            return partner + " сам ждёт " + UnitName(w.partnerPartner) + " (команда " +
                   w.partnerCommand + ").";
        case WaitCause::BothSend:
            return partner + " тоже передаёт по этой линии (команда " + w.partnerCommand +
                   "), и принять некому.";
        case WaitCause::BothReceive:
            return partner + " тоже принимает по этой линии (команда " + w.partnerCommand +
                   "), и передать некому.";
    }
    return {};
}

DeadlockWait WaitOf(const Machine& m, int u) {
    const Word op = m.Code[u][m.PC[u]];
    DeadlockWait w;
    w.unit = u;
    w.address = m.PC[u];
    w.command = CommandAt(m, u);
    w.partner = PartnerOf(u, op);
    if (m.atEnd(w.partner)) {
        w.cause = WaitCause::PartnerFinished;
        w.partnerHasProgram = m.CodeEnd[w.partner] > 0;
    } else {
        const Word partnerOp = m.Code[w.partner][m.PC[w.partner]];
        w.partnerCommand = CommandAt(m, w.partner);
        w.partnerPartner = PartnerOf(w.partner, partnerOp);
        if (w.partnerPartner != u || Sends(op) != Sends(partnerOp)) {
            w.cause = WaitCause::PartnerWaits;
        } else {
            w.cause = Sends(op) ? WaitCause::BothSend : WaitCause::BothReceive;
        }
    }
    w.reason = UnitName(u) + " ждёт " + UnitName(w.partner) + " (адрес " + std::to_string(w.address) +
               ", команда " + w.command + "): " + WhyNot(w);
    return w;
}

}  // namespace

Deadlock Diagnose(const Machine& m, Tick t) {
    Deadlock d;
    d.tick = t;
    for (int u = 0; u < kUnits; ++u) {
        if (!m.atEnd(u) && IsExchange(m.Code[u][m.PC[u]])) d.waits.push_back(WaitOf(m, u));
    }
    return d;
}

std::string DeadlockTitle(Tick t) {
    return "Взаимная блокировка на такте " + std::to_string(t) + ":";
}

std::vector<std::string> DeadlockLines(const Deadlock& deadlock) {
    std::vector<std::string> lines{DeadlockTitle(deadlock.tick)};
    for (const DeadlockWait& wait : deadlock.waits) lines.push_back(wait.reason);
    return lines;
}

std::string DeadlockText(const Deadlock& deadlock) {
    std::string text;
    for (const std::string& line : DeadlockLines(deadlock)) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace zynt
