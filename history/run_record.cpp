#include "run_record.h"

#include <algorithm>

namespace zynt {

RunRecord::RunRecord() {
    clear();
}

void RunRecord::clear() {
    m_lastTick = 0;
    for (auto& runs : m_runs) runs.clear();
    m_transfers.clear();
    m_texts.resize(1);
    m_texts.front().clear();
    forgetSlotTexts();
}

void RunRecord::truncate(Tick t) {
    if (t >= m_lastTick) return;
    for (auto& runs : m_runs) {
        while (!runs.empty() && runs.back().start > t) runs.pop_back();
        if (!runs.empty() && runs.back().end() > t + 1) runs.back().length = t + 1 - runs.back().start;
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
    return {first, last};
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
                        m_texts.capacity() * sizeof(std::string) + sizeof(m_slotText);
    for (const auto& runs : m_runs) bytes += runs.capacity() * sizeof(UnitRun);
    for (const auto& text : m_texts) bytes += text.capacity() + 1;
    return bytes;
}

void RunRecord::forgetSlotTexts() {
    for (auto& row : m_slotText) row.fill(0);
}

std::uint32_t RunRecord::keepText(std::string_view text) {
    if (text.empty()) return 0;
    m_texts.emplace_back(text);
    return static_cast<std::uint32_t>(m_texts.size() - 1);
}

std::uint32_t RunRecord::textId(int u, Word address, std::string_view text) {
    if (address < 0 || address >= kSlots) return keepText(text);
    std::uint32_t& id = m_slotText[u][address];
    if (id == 0) id = keepText(text);
    return id;
}

void RunRecord::note(int u, Activity what, Word address, std::uint32_t text) {
    const Tick t = m_lastTick + 1;
    auto& runs = m_runs[u];
    if (!runs.empty()) {
        UnitRun& last = runs.back();
        if (last.end() == t && last.what == what && last.address == address && last.text == text) {
            ++last.length;
            return;
        }
    }
    runs.push_back({.start = t, .length = 1, .address = address, .text = text, .what = what});
}

void RunRecord::addTransfer(int sender, int receiver, Word value) {
    m_transfers.push_back({.tick = m_lastTick + 1, .sender = sender, .receiver = receiver, .value = value});
}

}  // namespace zynt
