// The one list of the machine's fields against the struct itself.
#include "machine_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace zynt {
namespace {

// Every field of Machine is listed: with the attachments (the UI and the
// clock's stop) and the program table, the listed fields follow one another
// through the struct with nothing between them but alignment, so a field
// left out leaves a gap.
TEST(MachineFields, CoverTheWholeMachine) {
    NullUi ui;
    Machine m(ui);
    struct Place {
        std::size_t offset;
        std::size_t size;
        std::size_t align;
        std::string_view name;
    };
    std::vector<Place> places;
    const auto add = [&]<typename T>(std::string_view name, const T& value) {
        const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&value) -
                                                     reinterpret_cast<const char*>(&m));
        places.push_back({offset, sizeof(T), alignof(T), name});
    };
    add("ui", m.ui);
    add("stopClock", m.stopClock);
    add("ProgramTable", m.ProgramTable);
    std::set<std::string_view> names;
    ForEachMachineField([&](const auto& field) {
        add(field.name, field.of(m));
        EXPECT_TRUE(names.insert(field.name).second) << field.name << " is listed twice";
    });
    std::ranges::sort(places, {}, &Place::offset);
    const auto aligned = [](std::size_t at, std::size_t align) {
        return (at + align - 1) / align * align;
    };
    std::size_t end = 0;
    for (const Place& p : places) {
        EXPECT_EQ(p.offset, aligned(end, p.align)) << "a field not listed lies before " << p.name;
        end = p.offset + p.size;
    }
    EXPECT_EQ(aligned(end, alignof(Machine)), sizeof(Machine))
        << "a field not listed lies at the end";
}

// The unit registers that ПУ0 keeps apart are its elements of the per-unit view.
TEST(MachineFields, UnitRegistersOfTheHub) {
    NullUi ui;
    Machine m(ui);
    m.InReg0 = 5;
    m.InReg[3] = 7;
    m.OutReg0 = -1;
    std::vector<std::pair<std::string_view, std::vector<Word>>> seen;
    ForEachMachineFieldIn<FieldScope::Unit>([&]<typename F>(const F& field) {
        if constexpr (std::is_same_v<typename F::Type, PerUnit<Word>>)
            seen.push_back({field.name, {field.at(m, 0), field.at(m, 3)}});
    });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string_view, std::vector<Word>>>{
                        {"PC", {0, 0}},
                        {"Acc", {0, 0}},
                        {"Mem", {0, 0}},
                        {"InReg", {5, 7}},
                        {"OutReg", {-1, 0}},
                        {"TickCount", {0, 0}},
                        {"CommandCount", {0, 0}}}));
}

}  // namespace
}  // namespace zynt
