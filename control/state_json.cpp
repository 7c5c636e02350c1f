#include "state_json.h"

#include <vector>

#include "machine_fields.h"
#include "text_limits.h"

namespace zynt {
namespace {

using json = StateObject;

// One field's value under its key, as much of it as the cut keeps.
struct FieldWriter {
    json& object;
    const StateCut& cut;

    void put(std::string_view key, Colour colour) const { at(key) = ColourName(colour); }
    void put(std::string_view key, const InputRest& rest) const {
        if (cut.restBytes) {
            at(key) = layout::ShownHead(rest.head(*cut.restBytes + 1), *cut.restBytes);
        } else {
            at(key) = rest.text();
        }
    }
    void put(std::string_view key, const std::vector<std::string>& lines) const {
        // Fewer lines than the face shows: a new run cleared the screen.
        const std::size_t shown = cut.screenFrom.value_or(0);
        const std::size_t from = lines.size() < shown ? 0 : shown;
        json shownLines = json::array();
        for (std::size_t i = from; i < lines.size(); ++i) shownLines.push_back(lines[i]);
        at(key) = std::move(shownLines);
        if (cut.screenFrom) at("screen_from") = from;
    }
    template <typename T>
    void put(std::string_view key, const T& value) const {
        at(key) = value;
    }

    json& at(std::string_view key) const { return object[std::string(key)]; }
};

// The shown fields of one scope, under their keys; i picks a unit's or a
// link's element.
template <FieldScope S>
void addShown(json& object, const Machine& m, const StateCut& cut, int i = 0) {
    const FieldWriter writer{object, cut};
    ForEachMachineFieldIn<S>([&](const auto& field) {
        if (field.key.empty()) return;
        if constexpr (S == FieldScope::Machine) {
            writer.put(field.key, field.of(m));
        } else {
            writer.put(field.key, field.at(m, i));
        }
    });
}

// The page asks for the state once a frame: room for the fields up front
// saves moving them as they come.
constexpr std::size_t kFieldRoom = 16;

template <FieldScope S>
json shownJson(const Machine& m, int i) {
    json object = json::object();
    object.get_ref<json::object_t&>().reserve(kFieldRoom);
    addShown<S>(object, m, {}, i);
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

std::string_view ColourName(Colour colour) {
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

StateObject StateOf(const Machine& m, bool finished, const std::optional<Deadlock>& deadlock,
                    const StateCut& cut) {
    json units = json::array();
    units.get_ref<json::array_t&>().reserve(kUnits);
    for (int u = 0; u < kUnits; ++u) units.push_back(shownJson<FieldScope::Unit>(m, u));
    json links = json::array();
    links.get_ref<json::array_t&>().reserve(kUnits - 1);
    for (int k = 1; k < kUnits; ++k) links.push_back(shownJson<FieldScope::Link>(m, k));
    json state = json::object();
    state.get_ref<json::object_t&>().reserve(2 * kFieldRoom);
    state["finished"] = finished;
    addShown<FieldScope::Machine>(state, m, cut);
    state["units"] = std::move(units);
    state["links"] = std::move(links);
    state["deadlock"] = deadlockJson(deadlock);
    return state;
}

std::string StateText(const StateObject& state) {
    return state.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string StateJson(const Machine& m, bool finished, const std::optional<Deadlock>& deadlock) {
    return StateText(StateOf(m, finished, deadlock));
}

}  // namespace zynt
