#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "run_figures.h"
#include "run_record.h"
#include "tick_use.h"

namespace zynt {

// The figures of a run, kept up to date tick by tick and answered for any
// recorded tick. Per unit a list of runs of equal ticks (as the record keeps
// them, but split where a partner arrives), and every kSnapshotEvery runs the
// unit's totals before that run, so that the figures at any tick are a search
// and a few runs' sum per unit, and the critical path a walk over runs, never
// over ticks: a million-tick wait is one run.
class RunStatistics {
public:
    static constexpr std::size_t kSnapshotEvery = 32;

    // Ticks start .. (the next run's start - 1) in which a unit did the same.
    struct UseRun {
        Tick start = 0;
        UnitTick what;
    };

    // A unit's ticks by use and its waits by partner.
    struct Totals {
        std::array<Tick, kTickUses> ticks{};
        PerUnit<Tick> waitedFor{};
        void add(UnitTick what, Tick length);
    };

    // A new run: nothing recorded.
    void start();
    // Adds tick lastTick() + 1, from the opcode each unit started it on
    // (EndMark on its end mark), what the record noted of it, and whose
    // activity or slot differ from the tick before.
    void noteTick(const PerUnit<Word>& ops, const PerUnit<Activity>& what, TickChanges changes) {
        // Most ticks change no use: every unit did as before, or only
        // stood on its next slot without waiting, or completed the exchange
        // it took part in.
        const unsigned activity = changes.activity & ~(changes.completed & m_exchanging);
        if (m_lastKnown && activity == 0 && (changes.slot == 0 || m_waiting == 0)) {
            ++m_lastTick;
            return;
        }
        noteChangedTick(ops, what, changes);
    }
    // Forgets every tick after t.
    void truncate(Tick t);

    Tick lastTick() const { return m_lastTick; }
    const std::vector<UseRun>& runs(int u) const { return m_runs[u]; }
    // What unit u did in tick t, 1 .. lastTick().
    UnitTick at(int u, Tick t) const;

    // The figures of ticks 1 .. t (t at most lastTick()); the links' come
    // from the record's transfers.
    RunFigures figuresAt(Tick t, const RunRecord& record) const;

    // Bytes held by the runs and snapshots (capacity, not size).
    std::size_t bytesUsed() const;

private:
    std::size_t runIndexAt(int u, Tick t) const;
    const UseRun& runAt(int u, Tick t) const { return m_runs[u][runIndexAt(u, t)]; }
    Totals totalsAt(int u, Tick t) const;
    const Totals& snapshot(int u, std::size_t i) const;
    std::vector<PathPiece> criticalPath(Tick t) const;
    int resolve(int u, Tick t, Tick& from) const;
    void openRun(int u, Tick t, UnitTick what);
    void noteChangedTick(const PerUnit<Word>& ops, const PerUnit<Activity>& what,
                         TickChanges changes);

    Tick m_lastTick = 0;
    PerUnit<std::vector<UseRun>> m_runs;
    // snapshots[u][i]: unit u's totals before its run i * kSnapshotEvery,
    // summed when first asked for.
    mutable PerUnit<std::vector<Totals>> m_snapshots;
    // Each unit's last run's use, so that a tick like the one before costs
    // one comparison; no tick matches kNone.
    static constexpr UnitTick kNone{TickUse::Finished, -2};
    static PerUnit<UnitTick> none() {
        PerUnit<UnitTick> ticks;
        ticks.fill(kNone);
        return ticks;
    }
    PerUnit<UnitTick> m_last = none();
    // ПУ0's command in the last tick, for the units it named.
    Word m_lastHubOp = 0;
    // The units that waited, and that took part in an exchange, in the last
    // tick; bit u for unit u.
    unsigned m_waiting = 0;
    unsigned m_exchanging = 0;
    bool m_lastKnown = false;  // the last tick's uses are in m_last
};

}  // namespace zynt
