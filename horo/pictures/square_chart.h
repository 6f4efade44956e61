// A square chart drawn: the south Indian 4 x 4 grid of the twelve signs with the open
// centre carrying the chart's name, each sign's box listing its bodies as the printed
// chart does. One layout feeds every output: a cairo context (the PDF sheets, PNG) and an
// SVG written here with its text as SVG text.
//
// Sign boxes, as on the printed sheet (sign 1 MESHA .. 12 MEENA):
//
//     MEENA    MESHA    RISHABA  MITHUNA
//     KUMBHA   +-----------------+ KATAKA
//     MAKARA   |   chart name    | SIMHA
//     DHANUS   VRICHIKA THULA    KANYA
#pragma once

#include <cairo.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "horo/pictures/fonts.h"

namespace horo::pictures {

inline constexpr int kSignCount = 12;

// Degrees and minutes of a body within its sign.
struct SignPosition {
    int degrees = 0;  // 0..29
    int minutes = 0;  // 0..59
};

struct ChartBody {
    std::string label;                      // the body's four-letter name, e.g. "SURY", "LAGN"
    std::optional<SignPosition> position;   // shown after the name (the RASI chart)
    bool retrograde = false;                // "R" after the position
};

struct SquareChart {
    std::string name;  // "RASI", "NAVAMSA", "BHAVA": the centre box's title
    // signs[s - 1]: the bodies in sign s, in the order the printed chart lists them.
    std::array<std::vector<ChartBody>, kSignCount> signs;
};

// A body as the sheet's values give it: its name, its sign (1..12) in this chart, and for
// the RASI chart its position in the sign and whether it is retrograde.
struct BodyPlacement {
    std::string_view label;
    int sign = 0;
    std::optional<SignPosition> position;
    bool retrograde = false;
};

// The chart of the bodies in the order given (body order), each in its sign, as the
// printed chart places them: a sign outside 1..12 places nothing, and the names after the
// tenth in one sign are left out (the printed box has room for ten).
SquareChart square_chart_of(std::string name, std::span<const BodyPlacement> bodies);
inline constexpr std::size_t kMostInABox = 10;

// Names of the charts of the sheets.
inline constexpr std::string_view kRasi = "RASI";
inline constexpr std::string_view kNavamsa = "NAVAMSA";
inline constexpr std::string_view kBhava = "BHAVA";

// Row and column (0..3 from the top left) of the box of sign 1..12.
struct GridCell {
    int row;
    int column;
};
GridCell box_of_sign(int sign);

// The text of a body's position: degrees, the degree sign, minutes in two digits and the
// minute sign, e.g. "8°05′".
std::string position_text(const SignPosition& p);

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
};

// Draws the chart as a square centred in the area (the largest that fits), black on the
// area as it is (the caller clears it). The context's state is restored afterwards.
void draw_square_chart(cairo_t* cr, const Fonts& fonts, const Rect& area,
                       const SquareChart& chart);

// The size of a chart's SVG picture in CSS pixels (square); its PNG is twice as large.
inline constexpr double kChartPictureSize_px = 384;
inline constexpr int kPngScale = 2;

// The chart as a standalone SVG document, white background, text as <text> elements: one
// per body (class "body", inside a <g class="sign" data-sign="N">; the name, position and
// R as <tspan>s) and the title (class "title").
std::string square_chart_svg(const Fonts& fonts, const SquareChart& chart);

// The same drawing as PNG bytes, kPngScale pixels per CSS pixel; empty on a cairo error.
std::string square_chart_png(const Fonts& fonts, const SquareChart& chart);

}  // namespace horo::pictures
