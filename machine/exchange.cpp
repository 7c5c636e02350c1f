#include "exchange.h"

namespace zynt {
namespace {

struct LinkTexts {
    std::array<std::string, kUnits> ready;
    std::array<std::string, kUnits> taken;
    LinkTexts() {
        for (int u = 0; u < kUnits; ++u) {
            ready[u] = "ПУ" + std::to_string(u) + ": данные готовы";
            taken[u] = "ПУ" + std::to_string(u) + ": данные приняты";
        }
    }
};

const LinkTexts& linkTexts() {
    static const LinkTexts texts;
    return texts;
}

void hold(Machine& m, int u) {
    m.PC[u] = WrapAdd(m.PC[u], -1);
}

Word received(Word acc, Word value, Word op) {
    return KindOf(op) == Opcode::Receive ? value : WrapAdd(acc, value);
}

void sendFromHub(Machine& m, int k) {
    if (!m.OutLight0[k]) {
        m.OutReg0 = m.Acc[0];
        m.OutLight0[k] = true;
        m.ChanText[k] = ReadyText(0);
        m.OutFlag0[k] = 1;
        hold(m, 0);
        return;
    }
    m.OutFlag0[k] = 0;
    if (!m.InLight[k]) {
        hold(m, 0);
        return;
    }
    m.OutLight0[k] = false;
    m.InLight[k] = false;
    m.ChanText[k] = "";
}

void sendToHub(Machine& m, int u) {
    if (!m.OutLight[u]) {
        m.OutReg[u] = m.Acc[u];
        m.OutLight[u] = true;
        m.ChanText[u] = ReadyText(u);
        hold(m, u);
        return;
    }
    if (!m.InLight0[u] || m.InFlag0[u] != 0) {
        hold(m, u);
        return;
    }
    m.OutLight[u] = false;
    m.InLight0[u] = false;
    m.ChanText[u] = "";
}

void receiveAtHub(Machine& m, int k, Word op) {
    if (!m.OutLight[k]) {
        hold(m, 0);
    } else if (m.InFlag0[k] == 0) {
        m.InReg0 = m.OutReg[k];
        hold(m, 0);
        m.InLight0[k] = true;
        m.ChanText[k] = TakenText(0);
        m.InFlag0[k] = 1;
    } else {
        m.Acc[0] = received(m.Acc[0], m.InReg0, op);
        m.InFlag0[k] = 0;
    }
}

void receiveFromHub(Machine& m, int u, Word op) {
    if (m.OutLight0[u] && m.OutFlag0[u] != 1) {
        m.InReg[u] = m.OutReg0;
        hold(m, u);
        m.InLight[u] = true;
        m.ChanText[u] = TakenText(u);
        m.InFlag0[u] = 1;
    } else if (m.InFlag0[u] == 0) {
        hold(m, u);
    } else {
        m.Acc[u] = received(m.Acc[u], m.InReg[u], op);
        m.InFlag0[u] = 0;
    }
}

void SendStep(Machine& m, int u, int k) {
    if (u == 0) {
        sendFromHub(m, k);
    } else {
        sendToHub(m, u);
    }
}

void ReceiveStep(Machine& m, int u, int k, Word op) {
    if (u == 0) {
        receiveAtHub(m, k, op);
    } else {
        receiveFromHub(m, u, op);
    }
}

}  // namespace

std::string_view ReadyText(int unit) {
    return linkTexts().ready[unit];
}
std::string_view TakenText(int unit) {
    return linkTexts().taken[unit];
}

void Exchange(Machine& m, int u, Word op) {
    const int k = op % 10;
    if (KindOf(op) == Opcode::Send) {
        SendStep(m, u, k);
    } else {
        ReceiveStep(m, u, k, op);
    }
}

bool OutLit(const Machine& m, int u, int k) {
    return u == 0 ? m.OutLight0[k] : m.OutLight[u];
}

bool InLit(const Machine& m, int u, int k) {
    return u == 0 ? m.InLight[k] : m.InLight0[u];
}

}  // namespace zynt
