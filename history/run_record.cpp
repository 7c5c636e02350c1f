#include "run_record.h"

#include <algorithm>

namespace zynt {

RunRecord::RunRecord() : m_texts(1) {}

void RunRecord::start(const ProgramTable& table, const PerUnit<int>& codeEnd) {
    m_lastTick = 0;
    for (auto& runs : m_runs) runs.clear();
    m_transfers.clear();
    m_open.fill(false);
    if (m_keptGeneration == table.generation() && m_keptCodeEnd == codeEnd) {
        m_texts.resize(m_tableTexts);
        return;
    }
    m_texts.resize(1);
    keepTableTexts(table, codeEnd);
    m_keptGeneration = table.generation();
    m_keptCodeEnd = codeEnd;
    m_tableTexts = m_texts.size();
}

void RunRecord::truncate(Tick t) {
    if (t >= m_lastTick) return;
    for (int u = 0; u < kUnits; ++u) {
        auto& runs = m_runs[u];
        while (!runs.empty() && runs.back().start > t) runs.pop_back();
        if (!runs.empty() && runs.back().end() > t + 1)
            runs.back().length = t + 1 - runs.back().start;
        m_open[u] = !runs.empty();
    }
    const auto kept = std::upper_bound(m_transfers.begin(), m_transfers.end(), t,
                                       [](Tick tick, const Transfer& x) { return tick < x.tick; });
    m_transfers.erase(kept, m_transfers.end());
    m_lastTick = std::max<Tick>(t, 0);
}

std::span<const Transfer> RunRecord::transfersBetween(Tick from, Tick to) const {
    const auto byTick = [](const Transfer& x, Tick tick) { return x.tick < tick; };
    const auto first = std::lower_bound(m_transfers.begin(), m_transfers.end(), from, byTick);
    const auto last = std::lower_bound(first, m_transfers.end(), std::max(from, to), byTick);
    // Pointer and size: older standard libraries lack span's iterator pair.
    const auto offset = static_cast<std::size_t>(first - m_transfers.begin());
    return {m_transfers.data() + offset, static_cast<std::size_t>(last - first)};
}

const UnitRun* RunRecord::at(int u, Tick t) const {
    if (u < 0 || u >= kUnits || t < 1 || t > m_lastTick) return nullptr;
    const auto& runs = m_runs[u];
    const auto after = std::upper_bound(runs.begin(), runs.end(), t,
                                        [](Tick tick, const UnitRun& r) { return tick < r.start; });
    if (after == runs.begin()) return nullptr;
    const UnitRun& run = *(after - 1);
    return t < run.end() ? &run : nullptr;
}

std::size_t RunRecord::bytesUsed() const {
    std::size_t bytes = m_transfers.capacity() * sizeof(Transfer) +
                        m_texts.capacity() * sizeof(std::string) + sizeof(m_slotText) +
                        m_tableText.capacity() * sizeof(std::uint32_t);
    for (const auto& runs : m_runs) bytes += runs.capacity() * sizeof(UnitRun);
    for (const auto& text : m_texts) bytes += text.capacity() + 1;
    return bytes;
}

std::uint32_t RunRecord::keepText(std::string_view text) {
    if (text.empty()) return 0;
    m_texts.emplace_back(text);
    return static_cast<std::uint32_t>(m_texts.size() - 1);
}

void RunRecord::forgetSlotTexts() {
    for (auto& row : m_slotText) row.fill(0);
    m_open.fill(false);
    m_keptGeneration = 0;
}

void RunRecord::keepTableTexts(const ProgramTable& table, const PerUnit<int>& codeEnd) {
    m_tableText.assign(table.textCount(), 0);
    for (int u = 0; u < kUnits; ++u) {
        const std::size_t rows =
            std::min(static_cast<std::size_t>(std::max(codeEnd[u], 0)), std::size_t{kSlots});
        for (std::size_t a = 0; a < rows; ++a) {
            const std::uint32_t id = table.textIdAt(u, static_cast<Word>(a));
            std::uint32_t& kept = m_tableText[id];
            if (kept == 0 && id != 0) kept = keepText(table.commandAt(u, static_cast<Word>(a)));
            m_slotText[u][a] = kept;
        }
        std::fill(m_slotText[u].begin() + static_cast<std::ptrdiff_t>(rows), m_slotText[u].end(),
                  0);
    }
    m_open.fill(false);
}

TickChanges RunRecord::noteTick(const PerUnit<Activity>& what, const PerUnit<Word>& address,
                                PerUnit<std::uint32_t>& texts) {
    const Tick t = ++m_lastTick;
    TickChanges changes;
    for (int u = 0; u < kUnits; ++u) {
        std::vector<UnitRun>& runs = m_runs[u];
        if (m_open[u]) {
            UnitRun& last = runs.back();
            if (last.address == address[u] && last.what == what[u]) {
                ++last.length;
                texts[u] = last.text;
                continue;
            }
        }
        const std::uint32_t text =
            what[u] == Activity::Idle ? 0 : m_slotText[u][static_cast<std::size_t>(address[u])];
        const bool sameWhat = m_open[u] && runs.back().what == what[u];
        const bool sameSlot = m_open[u] && runs.back().address == address[u];
        changes.slot |= unsigned(!sameSlot) << u;
        changes.activity |= unsigned(!sameWhat) << u;
        changes.completed |= unsigned(!sameWhat && what[u] == Activity::ExchangeDone) << u;
        runs.push_back(
            {.start = t, .length = 1, .address = address[u], .text = text, .what = what[u]});
        m_open[u] = true;
        texts[u] = text;
    }
    return changes;
}

void RunRecord::addTransfer(int sender, int receiver, Word value) {
    m_transfers.push_back(
        {.tick = m_lastTick + 1, .sender = sender, .receiver = receiver, .value = value});
}

}  // namespace zynt
