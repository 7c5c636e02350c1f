#include "light_name.h"

namespace zynt::layout {
namespace {

std::string_view StateWords(Kind kind, Colour colour) {
    if (kind == Kind::LinkLight) return colour == Colour::Silver ? "не горит" : "горит";
    switch (colour) {
        case Colour::Silver:
            return "простаивает";
        case Colour::Green:
            return "выполняет команду";
        case Colour::Yellow:
            return "выполняет обмен";
    }
    return {};
}

}  // namespace

std::string LightName(std::string_view meaning, Kind kind, Colour colour) {
    const std::string_view state = StateWords(kind, colour);
    if (meaning.empty()) return std::string(state);
    return std::string(meaning) + ": " + std::string(state);
}

}  // namespace zynt::layout
