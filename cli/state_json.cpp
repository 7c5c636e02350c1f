#include "state_json.h"

#include <nlohmann/json.hpp>

namespace zynt {
namespace {

// Keeps the fields in the order they are documented in.
using json = nlohmann::ordered_json;

std::string_view colourName(Colour colour) {
    switch (colour) {
        case Colour::Silver:
            return "silver";
        case Colour::Green:
            return "green";
        case Colour::Yellow:
            return "yellow";
    }
    return {};
}

json unitJson(const Machine& m, int u) {
    return {
        {"pc", m.PC[u]},
        {"acc", m.Acc[u]},
        {"mem", m.Mem[u]},
        {"in", u == 0 ? m.InReg0 : m.InReg[u]},
        {"out", u == 0 ? m.OutReg0 : m.OutReg[u]},
        {"ticks", m.TickCount[u]},
        {"commands", m.CommandCount[u]},
        {"light", colourName(m.ModeColor[u])},
        {"command", m.InstrText[u]},
    };
}

json linkJson(const Machine& m, int k) {
    return {
        {"out0", m.OutLight0[k]}, {"in0", m.InLight0[k]},       {"out", m.OutLight[k]},
        {"in", m.InLight[k]},     {"out_flag0", m.OutFlag0[k]}, {"in_flag0", m.InFlag0[k]},
        {"text", m.ChanText[k]},
    };
}

json deadlockJson(const std::optional<Deadlock>& deadlock) {
    if (!deadlock) return nullptr;
    json waits = json::array();
    for (const DeadlockWait& w : deadlock->waits) {
        waits.push_back({
            {"unit", w.unit},
            {"address", w.address},
            {"command", w.command},
            {"partner", w.partner},
            {"reason", w.reason},
        });
    }
    return {{"tick", deadlock->tick}, {"waits", std::move(waits)}};
}

}  // namespace

std::string StateJson(const Machine& m, bool finished, const std::optional<Deadlock>& deadlock) {
    json units = json::array();
    for (int u = 0; u < kUnits; ++u) units.push_back(unitJson(m, u));
    json links = json::array();
    for (int k = 1; k < kUnits; ++k) links.push_back(linkJson(m, k));
    const json state = {
        {"finished", finished},
        {"error", m.ErrorText},
        {"clock", m.ClockCount},
        {"screen", m.ScreenLines},
        {"input_rest", m.InputRest.text()},
        {"units", std::move(units)},
        {"links", std::move(links)},
        {"deadlock", deadlockJson(deadlock)},
    };
    return state.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace zynt
