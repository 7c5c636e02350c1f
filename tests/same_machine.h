#pragma once

#include <string_view>
#include <type_traits>

#include "machine_fields.h"

namespace zynt {

// Calls same(name, a's value, b's value) for every field of two machines, so
// that a test that compares them one field at a time names the field that
// differs; the input rest by what is left of it and by how far reads went.
// The program table is left to the caller.
template <typename Same>
void ForEachFieldOfBoth(const Machine& a, const Machine& b, Same&& same) {
    ForEachMachineField([&](const auto& field) {
        const auto& x = field.of(a);
        const auto& y = field.of(b);
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(x)>, InputRest>) {
            same(std::string_view("InputRest.text()"), x.text(), y.text());
            same(std::string_view("InputRest.position()"), x.position(), y.position());
        } else {
            same(field.name, x, y);
        }
    });
}

}  // namespace zynt
