// print_charts: the south-Indian square charts. RASI (signs) and NAVAMSA (navamsa signs)
// in the 80-column layout, RASI, NAVAMSA and BHAVA (house signs) in the 132-column one.
//
//   planet_names   the 14 body names
//   chart_signs    row 1 sign, row 2 navamsa sign, row 3 house sign of each body, 1..12
//   report_option  0: 80-column layout, names cut to 3 characters; 1 or more: 132 columns
//   show_outer     0: bodies 1..10 are placed; 1 or more: bodies 1..14
//
// The grid holds 480 text cells, 160 a chart. Cell number (within all three charts)
//   cell = 20 (k - 1) + 5 (row - 1) + line
// with k = 1..24 the cell column across the printed width (8 a chart, two a box), row =
// 1..4 the box row and line = 1..5 the printed line within a box row. The boxes run, top
// row left to right, MEENA MESHA RISHABA MITHUNA; right column down to KANYA; bottom row
// right to left THULA VRICHIKA DHANUS; left column up MAKARA KUMBHA; the centre four
// boxes are open and carry the title.
//
// Notes
//   1. A box holds ten names. Real positions never put more than ten bodies in one sign;
//      should that happen, the names after the tenth are left out of the box rather than
//      written over a neighbouring box.
//   2. The grid is cleared on every call, so nothing of an earlier horoscope is shown.
//   3. The third chart is filled in both layouts, printed only in the 132-column one.
//   4. A sign outside 1..12 (never left by star_positions and house_table) places no name.
#include <cstdint>

#include "fmtio/fmtio.h"
#include "horo/report/report.h"

namespace horo {

namespace {

// First cell (top line, left half) of the box of each sign 1..12.
constexpr Table<std::int32_t, 12> box_base{{41, 81, 121, 126, 131, 136, 96, 56, 16, 11, 6, 1}};

// Offset within a box by arrival order: middle, lower, upper line of the left half, the
// same of the right half, then bottom left, bottom right, top left, top right.
constexpr Table<std::int32_t, 10> box_slot{{2, 3, 1, 22, 23, 21, 4, 24, 0, 20}};

// The wall between the second and third box: closed on box rows 1 and 4, open beside
// the centre on rows 2 and 3 (printed with A1).
constexpr Table<TextCell, 4> middle_marks{
    {TextCell::of("!   "), TextCell::of("    "), TextCell::of("    "), TextCell::of("!   ")}};

constexpr int kCellsPerChart = 160;

Table<TextCell, 480> chart_cells;

// The cell of column k, box row and line.
int cell_at(int k, int row, int line) { return 20 * (k - 1) + 5 * (row - 1) + line; }

}  // namespace

void print_charts(const Names& planet_names, const ChartSigns& chart_signs,
                  std::int32_t report_option, std::int32_t show_outer) {
    chart_cells.fill(TextCell{});
    const int np = show_outer >= 1 ? 14 : 10;
    for (int j = 1; j <= 3; ++j) {
        Table<std::int32_t, 12> arrivals;
        arrivals.fill(1);
        for (int i = 1; i <= np; ++i) {
            const std::int32_t s = chart_signs[j][i];
            if (s < 1 || s > 12) continue;  // note 4
            const std::int32_t a = arrivals[s];
            if (a > box_slot.size()) continue;  // note 1
            chart_cells[box_base[s] + box_slot[a] + kCellsPerChart * (j - 1)] = planet_names[i];
            arrivals[s] = a + 1;
        }
    }

    const bool wide = report_option >= 1;
    const int charts = wide ? 3 : 2;
    static const fmtio::Format border80("(2X,2('+',4('-------+'),3X))");
    static const fmtio::Format line80("(2X,2(2('!',A3,1X,A3),A1,2(A3,1X,A3,'!'),3X))");
    static const fmtio::Format title80(
        "(2X, '+-------+    R A S I    +-------+   ',                           '+-------+    "
        "NAVAMSA    +-------+   ')");
    static const fmtio::Format border132("(1X,3('+',4('---------+'),3X))");
    static const fmtio::Format line132("(1X,3(2('!',A4,1X,A4),A1,2(A4,1X,A4,'!'),3X))");
    static const fmtio::Format title132(
        "(1X,                                                       '+---------+      R A S I  "
        "    +---------+   ',                   '+---------+      NAVAMSA      +---------+   ',"
        "                   '+---------+       BHAVA       +---------+')");
    const fmtio::Format& border = wide ? border132 : border80;
    const fmtio::Format& line_format = wide ? line132 : line80;
    const fmtio::Format& title = wide ? title132 : title80;

    fmtio::write_record(kPrinterUnit, border);
    for (int row = 1; row <= 4; ++row) {
        for (int line = 1; line <= 5; ++line) {
            // Per chart: four cells, the middle mark, four cells.
            fmtio::ItemList items;
            for (int c = 0; c < charts; ++c) {
                for (int k = 8 * c + 1; k <= 8 * c + 8; ++k) {
                    items.add(chart_cells[cell_at(k, row, line)]);
                    if (k == 8 * c + 4) items.add(middle_marks[row]);
                }
            }
            fmtio::write_items(kPrinterUnit, line_format, items);
        }
        fmtio::write_record(kPrinterUnit, row == 2 ? title : border);
    }
}

}  // namespace horo
