#pragma once

#include <string>
#include <vector>

#include "machine.h"
#include "run_figures.h"
#include "timeline_shapes.h"

namespace zynt {

// The statistics window, once for the desktop and the page: one bar per
// unit in the timeline's colours with its figures beside it, the links as a
// table of who sent whom how many numbers, and the texts over them.

// A bar's picture: its height, and the width it needs with its text.
inline constexpr double kStatsBarHeight = 24;
inline constexpr double kStatsBarWidth = 960;
// The bar itself, the run's ticks from end to end, right of the unit's name.
inline constexpr double kStatsBarLength = 300;

// The order of a bar's parts, left to right: work first, then waiting, then the end.
inline constexpr TickUse kBarOrder[] = {TickUse::Ordinary, TickUse::Console, TickUse::Exchange,
                                        TickUse::Waiting, TickUse::Finished};

// Unit u's bar at the figures' tick: its name, its ticks by use (a use
// with any ticks keeps at least a pixel), and its figures in short. chosen
// outlines its waiting part, as the timeline then marks it.
TimelinePicture UnitBarPicture(const RunFigures& f, int u, bool chosen);

// The figures beside a bar: "занят 5 из 7 (71 %), ждал 2: ПУ2 2, его ждали 1".
std::string UnitBarText(const RunFigures& f, int u);

// The units the window shows: those the file names, ПУ0 always.
std::vector<int> ShownUnits(const PerUnit<bool>& rows);

// The links as a table, a row per sender and a column per receiver among
// the shown units, heading row and column first: "3, сумма 12" where a link
// joins the two, "—" where nothing passed yet, empty where none joins them.
using TextTable = std::vector<std::vector<std::string>>;
TextTable LinkTable(const RunFigures& f, const PerUnit<bool>& rows);

// "Критический путь: ПУ2 такты 1–5, ПУ0 такты 6–7."
std::string PathLineText(const RunFigures& f);

}  // namespace zynt
