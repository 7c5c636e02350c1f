#pragma once

#include <string_view>

namespace zynt::layout {

// The statistics window's own texts, for every face; its figures come in
// words from figures_text.h.
inline constexpr std::string_view kStatsCaption = " Статистика работы ПУ0 - ПУ9";
inline constexpr std::string_view kBarsName = "Занятость каждого ПУ";
inline constexpr std::string_view kBarTip =
    "Щелчок или пробел отмечает на диаграмме такты ожидания этого ПУ и того, кого он ждал";
inline constexpr std::string_view kLinkTableName =
    "Передано чисел по каналам: от кого (строки) кому (столбцы)";
inline constexpr std::string_view kLinkTableCaption = "Передано по каналам (чисел, сумма):";
inline constexpr std::string_view kPathToggleText = "Критический путь";
inline constexpr std::string_view kPathToggleTip =
    "Показать на диаграмме цепочку тактов, которая определила длину работы";

}  // namespace zynt::layout
