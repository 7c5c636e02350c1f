#pragma once

#include <cstdint>

namespace zynt {

// Colours laid out $00BBGGRR, as the lights and mode lights carry them.
enum class Colour : std::uint32_t {
    Silver = 0xC0C0C0,
    Green = 0x008000,
    Yellow = 0x00FFFF,
};

}  // namespace zynt
