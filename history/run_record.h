#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine.h"

namespace zynt {

// A tick of the recorded run: 1 is the first tick after "Пуск", 0 the moment
// right after it. Counted apart from ClockCount, which wraps at 2^31.
using Tick = std::int64_t;

// What a unit did in one tick.
enum class Activity : std::uint8_t {
    Idle,          // stood on its end mark
    Ordinary,      // "0", "1", "2", "M0", "MW", "M+", "MR"
    Console,       // a tick of "R", "R+" or "W"
    Waiting,       // an exchange step after which the command still holds
    ExchangeDone,  // the exchange step that completes the command
};

// Ticks start .. start + length - 1 in which a unit did the same thing on the
// same slot. A unit that waits for a million ticks is one run.
struct UnitRun {
    Tick start = 0;
    Tick length = 0;
    Word address = 0;        // the slot the unit stood on (the end mark's slot when Idle)
    std::uint32_t text = 0;  // its command text, through RunRecord::text(); 0 is ""
    Activity what = Activity::Idle;

    Tick end() const { return start + length; }  // one past the last tick
    bool operator==(const UnitRun&) const = default;
};

// A value that passed over a link; tick is the receiver's completing tick,
// in which the value reaches its accumulator.
struct Transfer {
    Tick tick = 0;
    int sender = 0;
    int receiver = 0;
    Word value = 0;
    bool operator==(const Transfer&) const = default;
};

// What changed in a tick from the one before, bit u for unit u: the units
// that stood on another slot, those that did something else, and among
// these the ones that completed an exchange.
struct TickChanges {
    unsigned slot = 0;
    unsigned activity = 0;
    unsigned completed = 0;
};

// The record of one run: per unit a list of runs of equal ticks, and the
// transfers in the order they arrived. Memory grows only with changes: 32
// bytes (a UnitRun) each time a unit starts doing something else, 24 bytes
// (a Transfer) per value passed, plus each distinct command text of the table
// once and a fixed 10 KB of slot texts; a tick that changes nothing for a
// unit only counts up its last run.
class RunRecord {
public:
    RunRecord();

    // The last tick recorded; 0 before the first.
    Tick lastTick() const { return m_lastTick; }
    // Unit u's runs in tick order; together they cover 1 .. lastTick().
    const std::vector<UnitRun>& runs(int u) const { return m_runs[u]; }
    const std::vector<Transfer>& transfers() const { return m_transfers; }
    // Transfers whose tick lies in [from, to), for drawing a window of ticks.
    std::span<const Transfer> transfersBetween(Tick from, Tick to) const;

    // What unit u did in tick t; nullptr when t is outside 1 .. lastTick().
    const UnitRun* at(int u, Tick t) const;
    // The command text a run stood on, as its program table cell read.
    std::string_view text(const UnitRun& run) const { return m_texts[run.text]; }
    std::string_view text(std::uint32_t id) const { return m_texts[id]; }

    // Bytes held by the lists above (capacity, not size), to watch growth.
    std::size_t bytesUsed() const;

    // For the recorder.
    // A new record of a run of the translated table: the command texts of the
    // slots before each unit's end mark are kept, each distinct text once
    // (and kept over from the last record when the table is the same).
    void start(const ProgramTable& table, const PerUnit<int>& codeEnd);
    // Forgets every tick after t.
    void truncate(Tick t);
    // A load has changed the table under the run: later ticks show no text,
    // and every unit's next tick starts a new run.
    void forgetSlotTexts();
    // A text that is not a cell of this run's table (what the previous run left).
    std::uint32_t keepText(std::string_view text);
    // Adds tick lastTick() + 1: what each unit did, on which slot. A unit's
    // last run goes on when it did the same on the same slot, else a new run
    // starts. texts gets the text id of each unit's run; what changed from
    // the tick before is returned (everything after a start).
    TickChanges noteTick(const PerUnit<Activity>& what, const PerUnit<Word>& address,
                  PerUnit<std::uint32_t>& texts);
    // A transfer that arrives in the tick about to be noted.
    void addTransfer(int sender, int receiver, Word value);

private:
    void keepTableTexts(const ProgramTable& table, const PerUnit<int>& codeEnd);

    Tick m_lastTick = 0;
    PerUnit<std::vector<UnitRun>> m_runs;
    std::vector<Transfer> m_transfers;
    std::vector<std::string> m_texts;
    std::array<std::array<std::uint32_t, kSlots>, kUnits> m_slotText{};
    // The id kept for each of the table's own text numbers, 0 where none yet.
    std::vector<std::uint32_t> m_tableText;
    // What the slot texts were kept from (0: nothing); m_texts beyond the
    // first m_tableTexts are the record's own.
    std::uint64_t m_keptGeneration = 0;
    PerUnit<int> m_keptCodeEnd{};
    std::size_t m_tableTexts = 1;
    PerUnit<bool> m_open{};  // the unit's last run may go on in the next tick
};

}  // namespace zynt
