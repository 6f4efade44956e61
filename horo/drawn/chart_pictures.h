// The drawn charts of a first sheet from the chart's values: the RASI and NAVAMSA charts,
// and the BHAVA chart of the 132-column sheet, each over the rectangle of its text chart.
#pragma once

#include <vector>

#include "horo/chart/chart.h"
#include "horo/pictures/pdf_sheets.h"
#include "horo/pictures/square_chart.h"

namespace horo {

// How many square charts the first sheet prints: 2 (80 columns) or 3 (132 columns).
int printed_chart_count(const Chart& chart);

// Chart kind 1 RASI, 2 NAVAMSA, 3 BHAVA (SquareChartKind) as drawn: each sign's bodies in
// the order its text box lists them, by their four-letter names; the RASI chart with each
// body's degrees and minutes in its sign and R for a retrograde one.
pictures::SquareChart drawn_chart(const Chart& chart, int kind);

// The charts over their text: 25 lines from `top_rule_line` (the line of the charts' top
// rule, counted as pictures::TextRect counts), at columns 1 and 37, 33 wide, on the
// 80-column sheet; at 0, 44 and 88, 41 wide, on the 132-column one.
std::vector<pictures::ChartOverlay> chart_overlays(const Chart& chart, int top_rule_line);

}  // namespace horo
