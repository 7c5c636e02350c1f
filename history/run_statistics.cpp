#include "run_statistics.h"

#include <algorithm>
#include <bit>

namespace zynt {
namespace {

constexpr std::size_t Index(TickUse use) {
    return static_cast<std::size_t>(use);
}

constexpr unsigned kAllUnits = (1u << kUnits) - 1;

// The unit an exchange command names, as a bit; none for other commands.
constexpr unsigned NamedBit(Word op) {
    return IsExchange(op) ? 1u << (op % 10) : 0;
}

// The units whose use may have changed, given those that waited and those
// that took part in an exchange in the last tick, and ПУ0's command then.
// A unit that did as before keeps its use unless it waits and its command
// or its partner's changed; one that completes the exchange it took part
// in keeps it too. Every unit waits for ПУ0, so a new command of ПУ0
// matters only to the units it names before and after; ПУ0 waits for the
// unit its command names.
unsigned UnitsToCheck(const PerUnit<Word>& ops, TickChanges changes, unsigned waited,
                      unsigned exchanged, Word lastHubOp) {
    const unsigned activity = changes.activity & ~(changes.completed & exchanged);
    unsigned moved = changes.slot;
    if (changes.slot & 1u) moved |= NamedBit(lastHubOp) | NamedBit(ops[0]);
    if (changes.slot & NamedBit(ops[0])) moved |= 1u;
    return activity | (moved & waited);
}

}  // namespace

void RunStatistics::Totals::add(UnitTick what, Tick length) {
    ticks[Index(what.use)] += length;
    if (what.partner >= 0) waitedFor[what.partner] += length;
}

void RunStatistics::start() {
    m_lastTick = 0;
    for (auto& runs : m_runs) runs.clear();
    for (auto& snapshots : m_snapshots) snapshots.clear();
    m_last.fill(kNone);
    m_lastKnown = false;
}

void RunStatistics::noteChangedTick(const PerUnit<Word>& ops, const PerUnit<Activity>& what,
                                    TickChanges changes) {
    const Tick t = ++m_lastTick;
    unsigned check = m_lastKnown ? UnitsToCheck(ops, changes, m_waiting, m_exchanging, m_lastHubOp)
                                 : kAllUnits;
    m_lastHubOp = ops[0];
    m_lastKnown = true;
    // The units not checked keep their bits, but for those that completed:
    // they wait no more.
    unsigned waiting = m_waiting & ~(check | changes.activity);
    unsigned exchanging = m_exchanging & ~check;
    for (; check != 0; check &= check - 1) {
        const int u = std::countr_zero(check);
        const bool waits = what[u] == Activity::Waiting;
        const UnitTick use = waits ? HeldExchange(ops, u) : UnitTick{UseOf(what[u])};
        waiting |= unsigned(waits) << u;
        exchanging |= unsigned(use.use == TickUse::Exchange) << u;
        if (use != m_last[u]) openRun(u, t, use);
    }
    m_waiting = waiting;
    m_exchanging = exchanging;
}

void RunStatistics::openRun(int u, Tick t, UnitTick what) {
    m_runs[u].push_back({t, what});
    m_last[u] = what;
}

void RunStatistics::truncate(Tick t) {
    if (t >= m_lastTick) return;
    for (int u = 0; u < kUnits; ++u) {
        auto& runs = m_runs[u];
        while (!runs.empty() && runs.back().start > t) runs.pop_back();
        auto& snapshots = m_snapshots[u];
        snapshots.resize(std::min(snapshots.size(), (runs.size() + kSnapshotEvery - 1) / kSnapshotEvery));
        m_last[u] = runs.empty() ? kNone : runs.back().what;
    }
    m_lastKnown = false;
    m_lastTick = std::max<Tick>(t, 0);
}

std::size_t RunStatistics::bytesUsed() const {
    std::size_t bytes = 0;
    for (const auto& runs : m_runs) bytes += runs.capacity() * sizeof(UseRun);
    for (const auto& snapshots : m_snapshots) bytes += snapshots.capacity() * sizeof(Totals);
    return bytes;
}

std::size_t RunStatistics::runIndexAt(int u, Tick t) const {
    const auto& runs = m_runs[u];
    const auto after = std::upper_bound(runs.begin(), runs.end(), t,
                                        [](Tick tick, const UseRun& r) { return tick < r.start; });
    return static_cast<std::size_t>(after - runs.begin()) - 1;
}

// Snapshots are summed when first asked for, not as runs open: a run opens
// in most ticks of an exchange-heavy run, and the figures are asked for far
// less often.
const RunStatistics::Totals& RunStatistics::snapshot(int u, std::size_t i) const {
    const auto& runs = m_runs[u];
    auto& snapshots = m_snapshots[u];
    if (snapshots.empty()) snapshots.emplace_back();
    while (snapshots.size() <= i) {
        const std::size_t first = (snapshots.size() - 1) * kSnapshotEvery;
        Totals totals = snapshots.back();
        for (std::size_t r = first; r < first + kSnapshotEvery; ++r)
            totals.add(runs[r].what, runs[r + 1].start - runs[r].start);
        snapshots.push_back(totals);
    }
    return snapshots[i];
}

// The nearest snapshot before it, and the runs after that one.
RunStatistics::Totals RunStatistics::totalsAt(int u, Tick t) const {
    if (t < 1) return {};
    const auto& runs = m_runs[u];
    const std::size_t last = runIndexAt(u, t);
    const std::size_t first = last / kSnapshotEvery * kSnapshotEvery;
    Totals totals = snapshot(u, last / kSnapshotEvery);
    for (std::size_t i = first; i < last; ++i)
        totals.add(runs[i].what, runs[i + 1].start - runs[i].start);
    totals.add(runs[last].what, t - runs[last].start + 1);
    return totals;
}

UnitTick RunStatistics::at(int u, Tick t) const {
    if (t < 1 || t > m_lastTick) return {};
    return runAt(u, t).what;
}

RunFigures RunStatistics::figuresAt(Tick t, const RunRecord& record) const {
    RunFigures f;
    t = std::clamp<Tick>(t, 0, m_lastTick);
    f.ticks = t;
    if (t == 0) return f;
    for (int u = 0; u < kUnits; ++u) {
        const Totals totals = totalsAt(u, t);
        f.units[u].ticks = totals.ticks;
        f.units[u].waitedFor = totals.waitedFor;
    }
    for (int u = 0; u < kUnits; ++u) {
        for (int p = 0; p < kUnits; ++p) f.units[p].caused += f.units[u].waitedFor[p];
    }
    for (const Transfer& x : record.transfersBetween(1, t + 1)) {
        LinkFigures& link = f.links[x.sender == 0 ? x.receiver : x.sender];
        LinkFlow& flow = x.sender == 0 ? link.fromHub : link.toHub;
        ++flow.count;
        flow.sum += x.value;
    }
    f.criticalPath = criticalPath(t);
    return f;
}

// The unit the critical path stands on in tick t when it came to u: u itself
// when u worked, else the unit at the end of u's chain of waits that worked
// (ПУ1 waits for ПУ0, which waits for ПУ2, which works), else u, when the
// chain ends at a finished unit or goes round. from is raised to the first
// tick from which that answer holds.
int RunStatistics::resolve(int u, Tick t, Tick& from) const {
    PerUnit<bool> seen{};
    for (int v = u;;) {
        const UseRun& run = runAt(v, t);
        from = std::max(from, run.start);
        if (IsWork(run.what.use)) return v;
        if (run.what.use != TickUse::Waiting) return u;
        seen[v] = true;
        v = run.what.partner;
        if (seen[v]) return u;
    }
}

// Walked back from tick t, a run at a time.
std::vector<PathPiece> RunStatistics::criticalPath(Tick t) const {
    int u = -1;
    for (int v = 0; v < kUnits && u < 0; ++v) {
        if (IsWork(runAt(v, t).what.use)) u = v;
    }
    for (int v = 0; v < kUnits && u < 0; ++v) {
        if (runAt(v, t).what.use == TickUse::Waiting) u = v;
    }
    std::vector<PathPiece> path;
    while (u >= 0 && t >= 1) {
        Tick from = 1;
        u = resolve(u, t, from);
        if (!path.empty() && path.back().unit == u) {
            path.back().from = from;
        } else {
            path.push_back({u, from, t});
        }
        t = from - 1;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace zynt
