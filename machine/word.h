#pragma once

#include <cstdint>
#include <string>

namespace zynt {

// Every register, counter and opcode of the machine.
using Word = std::int32_t;

// Two's-complement wrap modulo 2^32, done in unsigned arithmetic so that
// overflow is defined behaviour.
constexpr Word WrapAdd(Word a, Word b) {
    return static_cast<Word>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr Word WrapNeg(Word a) {
    return static_cast<Word>(0u - static_cast<std::uint32_t>(a));
}

inline std::string ToDecimal(Word value) {
    return std::to_string(value);
}

}  // namespace zynt
