// drawn_chart and chart_overlays: the square charts of the chart value, placed where
// print_charts prints them.
#include "horo/drawn/chart_pictures.h"

#include <string>

namespace horo {

namespace {

// One top rule plus four rows of five lines and a rule is 1 + 4 * 6 = 25. This becomes the height
// of each overlay rectangle, so it has to follow the layout of the text chart.
constexpr int kChartLines = 25;  // top rule, four box rows of five lines and a rule each

std::string_view chart_name(int kind) {
    switch (kind) {
        case kRasiChart: return pictures::kRasi;
        case kNavamsaChart: return pictures::kNavamsa;
        default: return pictures::kBhava;
    }
}

}  // namespace

int printed_chart_count(const Chart& chart) { return chart.birth.report_option >= 1 ? 3 : 2; }

pictures::SquareChart drawn_chart(const Chart& chart, int kind) {
    // Built on the first call and shared by later ones, so the names are fetched once for the run.
    static const Table<TextCell, 14> names = stored_planet_names();
    const SquareChart& text = chart.square_charts[kind];
    const StarPositions& stars = chart.stars;
    pictures::SquareChart drawn;
    drawn.name = std::string(chart_name(kind));
    for (int s = 1; s <= 12; ++s) {
        // Signs and box entries count from 1 in the chart's tables, but drawn.signs counts from 0:
        // sign 12 goes to signs[11].
        auto& box = drawn.signs[static_cast<std::size_t>(s - 1)];
        for (int a = 1; a <= text.count[s]; ++a) {
            const std::int32_t body = text.bodies[s][a];
            pictures::ChartBody b;
            const std::string_view label = names[body].view();
            // Trailing blanks are cut. For an all-blank name find_last_not_of gives npos, and npos
            // + 1 wraps to 0, leaving an empty label.
            b.label = std::string(label.substr(0, label.find_last_not_of(' ') + 1));
            if (kind == kRasiChart) {
                b.position = pictures::SignPosition{stars.sign_degrees[body], stars.min_of[body]};
                b.retrograde = stars.retrograde[body];
            }
            box.push_back(std::move(b));
        }
    }
    return drawn;
}

std::vector<pictures::ChartOverlay> chart_overlays(const Chart& chart, int top_rule_line) {
    const int count = printed_chart_count(chart);
    const int first_column = count == 3 ? 0 : 1;
    const int step = count == 3 ? 44 : 36;
    const int width = count == 3 ? 41 : 33;
    std::vector<pictures::ChartOverlay> overlays;
    // The overlays must stay in kind order, since write_pictures picks each file name by position.
    // On the narrow sheet kind 2 starts at 1 + 36 = 37 and covers columns 37 to 69.
    for (int kind = 1; kind <= count; ++kind) {
        const pictures::TextRect where{top_rule_line, first_column + step * (kind - 1),
                                       kChartLines, width};
        overlays.push_back({where, drawn_chart(chart, kind)});
    }
    return overlays;
}

}  // namespace horo
