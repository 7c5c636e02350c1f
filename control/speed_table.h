#pragma once

#include <array>
#include <string_view>

namespace zynt {

struct Speed {
    std::string_view name;
    int intervalMs;
};

// The entries of the speed list, fastest first.
inline constexpr std::array<Speed, 5> SpeedTable{{
    {"очень быстро", 10},
    {"быстро", 200},
    {"нормально", 500},
    {"медленно", 1000},
    {"очень медленно", 3000},
}};

// The list shows "нормально" at start-up while the timer keeps 200 ms.
inline constexpr int kStartSpeedIndex = 2;

}  // namespace zynt
