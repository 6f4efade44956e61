// print_charts: the south-Indian square charts. RASI (signs) and NAVAMSA (navamsa signs)
// in the 80-column layout, RASI, NAVAMSA and BHAVA (house signs) in the 132-column one,
// each box holding the names of its sign's bodies (chart.square_charts) in their order.
//
// The grid holds 480 text cells, 160 a chart. Cell number (within all three charts)
//   cell = 20 (k - 1) + 5 (row - 1) + line
// with k = 1..24 the cell column across the printed width (8 a chart, two a box), row =
// 1..4 the box row and line = 1..5 the printed line within a box row. The boxes run, top
// row left to right, MEENA MESHA RISHABA MITHUNA; right column down to KANYA; bottom row
// right to left THULA VRICHIKA DHANUS; left column up MAKARA KUMBHA; the centre four
// boxes are open and carry the title. The 80-column layout cuts the names to three
// characters (A3).
#include <cstdint>

#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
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

// The cell of column k, box row and line.
int cell_at(int k, int row, int line) {
    return 20 * (k - 1) + 5 * (row - 1) + line;
}

// The grid of the charts' cells, names in their boxes.
void fill_cells(const Chart& chart, int charts, Table<TextCell, 480>& cells) {
    for (int j = 1; j <= charts; ++j) {
        const SquareChart& c = chart.square_charts[j];
        for (int s = 1; s <= 12; ++s)
            for (int a = 1; a <= c.count[s]; ++a)
                cells[box_base[s] + box_slot[a] + kCellsPerChart * (j - 1)] =
                    kPlanetNames[c.bodies[s][a]];
    }
}

}  // namespace

void print_charts(const Chart& chart) {
    const bool wide = chart.birth.report_option >= 1;
    const int charts = wide ? 3 : 2;
    Table<TextCell, 480> cells;
    fill_cells(chart, charts, cells);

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
                    items.add(cells[cell_at(k, row, line)]);
                    if (k == 8 * c + 4) items.add(middle_marks[row]);
                }
            }
            fmtio::write_items(kPrinterUnit, line_format, items);
        }
        fmtio::write_record(kPrinterUnit, row == 2 ? title : border);
    }
}

}  // namespace horo
