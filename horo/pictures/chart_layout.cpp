// Layout of a square chart. A box lists its bodies one under another, each line the name,
// the position right-aligned in a column of its own and R; when the box is full the list
// is set smaller or in two or three columns, whichever leaves the larger letters, so that
// nothing leaves its box however many bodies a sign holds.
#include "horo/pictures/chart_layout.h"

#include <algorithm>
#include <cstdio>

namespace horo::pictures {

namespace {

// Box of each sign 1..12: the top row from the left, the right column down, the bottom
// row from the right, the left column up.
constexpr GridCell kBoxes[kSignCount] = {
    {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3},  // MESHA .. KANYA
    {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}, {0, 0},  // THULA .. MEENA
};

constexpr int kMostColumns = 3;

// The widths (at a font size of one) of the columns of a box's list.
struct ListWidths {
    double label = 0, position = 0, retrograde = 0;
    double entry() const {
        double w = label;
        if (position > 0) w += kPositionGap + position;
        if (retrograde > 0) w += kRetrogradeGap + retrograde;
        return w;
    }
};

struct ListShape {
    int columns = 1;
    int rows = 0;
    double size = 0;
};

// The arrangement of n entries that gives the largest font within the room.
ListShape best_shape(int n, double entry_em, const Rect& room, double largest) {
    ListShape best;
    for (int columns = 1; columns <= std::min(n, kMostColumns); ++columns) {
        const int rows = (n + columns - 1) / columns;
        const double width_em = columns * entry_em + (columns - 1) * kColumnGap;
        const double height_em = rows * kLeading;
        const double size = std::min({largest, room.width / width_em, room.height / height_em});
        if (size > best.size * 1.0001) best = {columns, rows, size};
    }
    return best;
}

// A box's list measured: its entries' texts and the widths of its columns.
struct BoxList {
    const std::vector<ChartBody>* bodies = nullptr;
    std::vector<std::string> positions;
    ListWidths widths;
    ListShape fit;  // the arrangement with the largest letters that fit
};

BoxList measure_box(const Fonts& fonts, const std::vector<ChartBody>& bodies, const Rect& room,
                    double largest) {
    BoxList list;
    list.bodies = &bodies;
    list.positions.resize(bodies.size());
    ListWidths& w = list.widths;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const ChartBody& b = bodies[i];
        w.label = std::max(w.label, fonts.advance_em(FontRole::label, b.label));
        if (b.position) {
            list.positions[i] = position_text(*b.position);
            w.position = std::max(w.position, fonts.advance_em(FontRole::label, list.positions[i]));
        }
        if (b.retrograde) w.retrograde = fonts.advance_em(FontRole::label, "R");
    }
    list.fit = best_shape(static_cast<int>(bodies.size()), w.entry(), room, largest);
    return list;
}

void place_box(const Fonts& fonts, const BoxList& list, int sign, const Rect& room, double size,
               std::vector<PlacedBody>& out) {
    const int n = static_cast<int>(list.bodies->size());
    if (n == 0) return;
    const ListWidths& w = list.widths;
    const ListShape shape = best_shape(n, w.entry(), room, size);
    const double s = shape.size;
    const double block_w = (shape.columns * w.entry() + (shape.columns - 1) * kColumnGap) * s;
    const double block_h = shape.rows * kLeading * s;
    const double left = room.x + (room.width - block_w) / 2;
    const double top = room.y + (room.height - block_h) / 2;
    const double cap = fonts.cap_height_em(FontRole::label);
    const double position_right = w.label + (w.position > 0 ? kPositionGap + w.position : 0);
    for (int i = 0; i < n; ++i) {
        const int column = i / shape.rows, row = i % shape.rows;
        const double x0 = left + column * (w.entry() + kColumnGap) * s;
        const double y = top + row * kLeading * s + (kLeading + cap) * s / 2;
        PlacedBody placed{sign, {}};
        auto run = [&](RunKind kind, double x_em, std::string text, double width_em) {
            placed.runs.push_back(
                {x0 + x_em * s, y, s, FontRole::label, std::move(text), width_em * s, kind});
        };
        const ChartBody& b = (*list.bodies)[i];
        run(RunKind::name, 0, b.label, fonts.advance_em(FontRole::label, b.label));
        if (b.position) {
            const double pw = fonts.advance_em(FontRole::label, list.positions[i]);
            run(RunKind::position, position_right - pw, list.positions[i], pw);
        }
        if (b.retrograde) run(RunKind::retrograde, position_right + kRetrogradeGap, "R", w.retrograde);
        out.push_back(std::move(placed));
    }
}

}  // namespace

GridCell box_of_sign(int sign) { return kBoxes[(sign - 1) % kSignCount]; }

SquareChart square_chart_of(std::string name, std::span<const BodyPlacement> bodies) {
    SquareChart chart;
    chart.name = std::move(name);
    for (const BodyPlacement& b : bodies) {
        if (b.sign < 1 || b.sign > kSignCount) continue;
        auto& box = chart.signs[b.sign - 1];
        if (box.size() < kMostInABox) box.push_back({std::string(b.label), b.position, b.retrograde});
    }
    return chart;
}

std::string position_text(const SignPosition& p) {
    char text[32];
    std::snprintf(text, sizeof text, "%d\u00B0%02d\u2032", p.degrees, p.minutes);
    return text;
}

ChartPicture lay_out_chart(const Fonts& fonts, const Rect& area, const SquareChart& chart) {
    ChartPicture pic;
    const double side = std::min(area.width, area.height);
    const double box = side / 4;
    const double x = area.x + (area.width - side) / 2, y = area.y + (area.height - side) / 2;
    pic.frame = {x, y, side, side};
    pic.frame_width = kFrameOfBox * box;
    pic.rule_width = kRuleOfBox * box;
    const auto at = [&](double cx, double cy) { return std::pair{x + cx * box, y + cy * box}; };
    const auto rule = [&](double cx0, double cy0, double cx1, double cy1) {
        const auto [x0, y0] = at(cx0, cy0);
        const auto [x1, y1] = at(cx1, cy1);
        pic.rules.push_back({x0, y0, x1, y1});
    };
    rule(0, 1, 4, 1), rule(0, 3, 4, 3);  // across, above and below the centre
    rule(0, 2, 1, 2), rule(3, 2, 4, 2);  // the middle, beside the centre only
    rule(1, 0, 1, 4), rule(3, 0, 3, 4);
    rule(2, 0, 2, 1), rule(2, 3, 2, 4);

    // One size of letters for the chart: the largest that every box can take, but a box
    // too full for the smallest shared size sets its own list smaller still.
    const double pad = kPaddingOfBox * box;
    const double largest = kBodySizeOfBox * box;
    std::array<BoxList, kSignCount> lists;
    double shared = largest;
    for (int sign = 1; sign <= kSignCount; ++sign) {
        const GridCell c = box_of_sign(sign);
        pic.boxes[sign - 1] = {x + c.column * box + pad, y + c.row * box + pad, box - 2 * pad,
                               box - 2 * pad};
        lists[sign - 1] = measure_box(fonts, chart.signs[sign - 1], pic.boxes[sign - 1], largest);
        if (!chart.signs[sign - 1].empty()) shared = std::min(shared, lists[sign - 1].fit.size);
    }
    shared = std::max(shared, kSmallestSharedSize * largest);
    for (int sign = 1; sign <= kSignCount; ++sign)
        place_box(fonts, lists[sign - 1], sign, pic.boxes[sign - 1], shared, pic.bodies);

    // The title, centred in the open middle, shrunk only should a long name need it.
    const double room = 2 * box - 2 * pad;
    const double width_em = fonts.advance_em(FontRole::title, chart.name);
    const double size = std::min(kTitleSizeOfBox * box, width_em > 0 ? room / width_em : 0.0);
    pic.title = {x + 2 * box - width_em * size / 2,
                 y + 2 * box + fonts.cap_height_em(FontRole::title) * size / 2,
                 size,
                 FontRole::title,
                 chart.name,
                 width_em * size,
                 RunKind::name};
    return pic;
}

void paint_chart(cairo_t* cr, const Fonts& fonts, const ChartPicture& pic) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_width(cr, pic.rule_width);
    for (const Segment& s : pic.rules) {
        cairo_move_to(cr, s.x0, s.y0);
        cairo_line_to(cr, s.x1, s.y1);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, pic.frame_width);
    cairo_rectangle(cr, pic.frame.x, pic.frame.y, pic.frame.width, pic.frame.height);
    cairo_stroke(cr);

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    const auto show = [&](const PlacedText& t) {
        cairo_set_font_face(cr, fonts.face(t.role));
        cairo_set_font_size(cr, t.size);
        cairo_move_to(cr, t.x, t.y);
        cairo_show_text(cr, t.text.c_str());
    };
    for (const PlacedBody& b : pic.bodies)
        for (const PlacedText& t : b.runs) show(t);
    if (!pic.title.text.empty()) show(pic.title);
    cairo_restore(cr);
}

Rect picture_area() {
    constexpr double kMargin_px = 8;
    return {kMargin_px, kMargin_px, kChartPictureSize_px - 2 * kMargin_px,
            kChartPictureSize_px - 2 * kMargin_px};
}

void draw_square_chart(cairo_t* cr, const Fonts& fonts, const Rect& area,
                       const SquareChart& chart) {
    paint_chart(cr, fonts, lay_out_chart(fonts, area, chart));
}

}  // namespace horo::pictures
