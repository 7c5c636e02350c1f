#include "state_json.h"

#include <nlohmann/json.hpp>

#include "machine_fields.h"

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

json valueJson(Colour colour) {
    return colourName(colour);
}
json valueJson(const InputRest& rest) {
    return rest.text();
}
template <typename T>
json valueJson(const T& value) {
    return value;
}

// The shown fields of one scope, under their keys; i picks a unit's or a
// link's element.
template <FieldScope S>
void addShown(json& object, const Machine& m, int i = 0) {
    ForEachMachineFieldIn<S>([&](const auto& field) {
        if (field.key.empty()) return;
        if constexpr (S == FieldScope::Machine) {
            object[std::string(field.key)] = valueJson(field.of(m));
        } else {
            object[std::string(field.key)] = valueJson(field.at(m, i));
        }
    });
}

json shownJson(const Machine& m, FieldScope scope, int i) {
    json object = json::object();
    if (scope == FieldScope::Unit) addShown<FieldScope::Unit>(object, m, i);
    if (scope == FieldScope::Link) addShown<FieldScope::Link>(object, m, i);
    return object;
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
    for (int u = 0; u < kUnits; ++u) units.push_back(shownJson(m, FieldScope::Unit, u));
    json links = json::array();
    for (int k = 1; k < kUnits; ++k) links.push_back(shownJson(m, FieldScope::Link, k));
    json state = {{"finished", finished}};
    addShown<FieldScope::Machine>(state, m);
    state["units"] = std::move(units);
    state["links"] = std::move(links);
    state["deadlock"] = deadlockJson(deadlock);
    return state.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace zynt
