// The geometry of a drawn square chart, worked out once and then painted by cairo or
// written as SVG, so that every output shows the same picture. Every length is a fixed
// fraction of the box size: a chart drawn larger is the same drawing scaled.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "horo/pictures/fonts.h"
#include "horo/pictures/square_chart.h"

namespace horo::pictures {

struct Segment {
    double x0, y0, x1, y1;
};

enum class RunKind { name, position, retrograde };

// One run of text, left end of its baseline at (x, y).
struct PlacedText {
    double x = 0, y = 0;
    double size = 0;  // font size, in the drawing's units
    FontRole role = FontRole::label;
    std::string text;
    double width = 0;  // advance, as measured for the layout
    RunKind kind = RunKind::name;
};

// A body in its sign's box: its name, then its position and R when it has them.
struct PlacedBody {
    int sign = 0;
    std::vector<PlacedText> runs;
};

struct ChartPicture {
    Rect frame;              // the outer square
    double frame_width = 0;  // stroke of the outer square
    double rule_width = 0;   // stroke of the inner rules
    std::vector<Segment> rules;
    std::array<Rect, kSignCount> boxes;  // the room inside each sign's box, boxes[s - 1]
    std::vector<PlacedBody> bodies;      // sign by sign, in each the chart's order
    PlacedText title;
};

// Fractions of the box size (the side of a sign's box).
inline constexpr double kBodySizeOfBox = 0.125;   // the names' largest font size
inline constexpr double kSmallestSharedSize = 0.7; // of the largest: a fuller box shrinks alone
inline constexpr double kTitleSizeOfBox = 0.2;    // the chart's name in the centre
inline constexpr double kPaddingOfBox = 0.06;     // kept clear inside every rule
inline constexpr double kRuleOfBox = 0.010;       // inner rules
inline constexpr double kFrameOfBox = 0.018;      // the outer square

// Fractions of the font size.
inline constexpr double kLeading = 1.25;          // baseline to baseline
inline constexpr double kPositionGap = 0.5;       // name to position
inline constexpr double kRetrogradeGap = 0.3;     // position to R
inline constexpr double kColumnGap = 0.7;         // between two columns of bodies

// Lays the chart out in the largest square that fits the area, centred.
ChartPicture lay_out_chart(const Fonts& fonts, const Rect& area, const SquareChart& chart);

// Paints a laid-out chart (rules and text in black).
void paint_chart(cairo_t* cr, const Fonts& fonts, const ChartPicture& picture);

// Where a standalone picture (SVG, PNG) draws its chart: a white margin of 8 CSS pixels.
Rect picture_area();

}  // namespace horo::pictures
