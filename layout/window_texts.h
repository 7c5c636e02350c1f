#pragma once

#include <array>
#include <string_view>

#include "machine_ui.h"

namespace zynt::layout {

// Texts that every face shows outside the fixed windows' tables: the timeline
// window, which lays itself out, the counters grid's headers and the boxes.
inline constexpr std::string_view kTimelineCaption = " Диаграмма работы ПУ0 - ПУ9";
inline constexpr std::string_view kBackText = "◀";
inline constexpr std::string_view kBackTip = "На такт назад (стрелка влево)";
inline constexpr std::string_view kForwardText = "▶";
inline constexpr std::string_view kForwardTip = "На такт вперёд (стрелка вправо)";
inline constexpr std::string_view kSaveText = "Сохранить…";
// %1 is the tick the cursor stands on, %2 the last recorded one.
inline constexpr std::string_view kTickText = "Такт %1 из %2";

// The timeline picture's save dialog: its title, the types it offers (as
// kProgramFileFilter is written) and the name it suggests, before the ending.
inline constexpr std::string_view kPictureSaveTitle = "Сохранить диаграмму";
inline constexpr std::string_view kPictureTypes = "Рисунок SVG|*.svg|Рисунок PNG|*.png";
inline constexpr std::string_view kPictureName = "diagramma";

// The rows of the counters grid under the unit numbers.
inline constexpr std::array<std::string_view, 2> kCounterRows{"так.", "ком."};

// The title of a message box of each kind.
constexpr std::string_view BoxTitle(BoxKind kind) {
    switch (kind) {
        case BoxKind::Error:
            return "Ошибка";
        case BoxKind::Warning:
            return "Предупреждение";
        case BoxKind::Information:
            return "Информация";
    }
    return {};
}

}  // namespace zynt::layout
