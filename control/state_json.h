#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "deadlock.h"
#include "machine.h"

namespace zynt {

// Keeps the fields in the order they are documented in.
using StateObject = nlohmann::ordered_json;

// How much of the long fields a face takes. Unset, all of them, as zynt-run
// writes them.
struct StateCut {
    // Only the screen lines from this one on (the face shows those before
    // it), with "screen_from" after them: where they start, 0 once a new run
    // has cleared the screen.
    std::optional<std::size_t> screenFrom;
    // The unread input cut to this many bytes, between characters, with "…".
    std::optional<std::size_t> restBytes;
};

// A light's colour as the state names it: "silver", "green", "yellow".
std::string_view ColourName(Colour colour);

// The machine as a JSON object: what the windows would show, with
// "finished" true once the run has ended, and "deadlock" the diagnosis once
// the machine stands still for good (else null). A face that shows more
// adds its own fields to it.
StateObject StateOf(const Machine& m, bool finished,
                    const std::optional<Deadlock>& deadlock = std::nullopt,
                    const StateCut& cut = {});

// One line of JSON. Invalid UTF-8 (an input line typed in another encoding)
// comes out as U+FFFD instead of failing.
std::string StateText(const StateObject& state);

// zynt-run's line: StateOf in full, as text.
std::string StateJson(const Machine& m, bool finished,
                      const std::optional<Deadlock>& deadlock = std::nullopt);

}  // namespace zynt
