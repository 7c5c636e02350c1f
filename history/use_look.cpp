#include "use_look.h"

#include "colour.h"

namespace zynt {

UseLook LookOfUse(TickUse use) {
    switch (use) {
        case TickUse::Finished:
            return {static_cast<ShapeColour>(Colour::Silver), 0x909090, false};
        case TickUse::Ordinary:
            return {static_cast<ShapeColour>(Colour::Green), 0x005000, false};
        case TickUse::Console:
        case TickUse::Exchange:
            return {static_cast<ShapeColour>(Colour::Yellow), 0x0090A0, false};
        case TickUse::Waiting:
            return {0xC8FFFF, 0x00A0C8, true};
    }
    return {0xFFFFFF, kNoColour, false};
}

}  // namespace zynt
