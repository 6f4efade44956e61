// The page of a sheet. The columns fill the width between the side margins, which fixes
// the pitch and with it the font's size across (its advance is the pitch); the lines of a
// form fill the height between the top and bottom margins. Where the lines are closer
// than the font is tall, the font is made lower rather than narrower, so that each line
// keeps to its own band and each character to its column.
#include <algorithm>
#include <cctype>

#include "horo/pictures/pdf_sheets.h"

namespace horo::pictures {

namespace {

struct PaperSize {
    double width_pt, height_pt;  // portrait
};
constexpr PaperSize kA4{595.2756, 841.8898};  // 210 x 297 mm
constexpr PaperSize kLetter{612, 792};        // 8.5 x 11 in

constexpr double kSideMargin_pt = 36;         // half an inch, within any office printer's reach
constexpr double kTopBottomMargin_pt = 30;
constexpr int kMostLinesPerPage = 200;

}  // namespace

bool paper_named(std::string_view name, Paper& paper) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "a4") paper = Paper::a4;
    else if (lower == "letter") paper = Paper::letter;
    else return false;
    return true;
}

SheetGeometry sheet_geometry(const Fonts& fonts, const SheetOptions& options, int columns) {
    const PaperSize paper = options.paper == Paper::letter ? kLetter : kA4;
    SheetGeometry g;
    g.columns = columns;
    g.lines_per_page = std::clamp(options.lines_per_page, 1, kMostLinesPerPage);
    const bool landscape = columns > 80;
    g.page_width_pt = landscape ? paper.height_pt : paper.width_pt;
    g.page_height_pt = landscape ? paper.width_pt : paper.height_pt;
    g.left_pt = kSideMargin_pt;
    g.top_pt = kTopBottomMargin_pt;
    g.column_pitch_pt = (g.page_width_pt - 2 * kSideMargin_pt) / columns;
    g.line_pitch_pt = (g.page_height_pt - 2 * kTopBottomMargin_pt) / g.lines_per_page;
    g.font_width_pt = g.column_pitch_pt / fonts.sheet_advance_em();
    g.font_height_pt = std::min(g.font_width_pt, g.line_pitch_pt);
    // Capitals centred in the line's band.
    g.baseline_pt = (g.line_pitch_pt + fonts.cap_height_em(FontRole::sheet) * g.font_height_pt) / 2;
    return g;
}

Rect SheetGeometry::cells(int line_on_page, int column, int lines, int cols) const {
    return {left_pt + column * column_pitch_pt, top_pt + line_on_page * line_pitch_pt,
            cols * column_pitch_pt, lines * line_pitch_pt};
}

}  // namespace horo::pictures
