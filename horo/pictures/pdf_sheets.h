// The printed sheets as PDF pages: the bytes horo sends to the printer, typeset as the
// line printer prints them, with the text square charts replaced by drawn ones.
//
// The printer's text: lines end at a line feed; a form feed at the start of a line starts
// a new page; a carriage return goes back to column 1 of the same line (what follows is
// printed over it); a tab goes to the next tab stop (every eighth column); other control
// bytes print nothing. Bytes 128..255 are code page 437. Lines are numbered from 0 in
// the order printed, across pages: these are the lines of TextRect.
//
// Pages: a page holds lines_per_page lines, every character in the fixed-pitch font at its
// column, 80 or 132 columns across the page's width (portrait for 80, landscape for 132).
// A new page starts at a form feed, when a page is full, and at the start of every sheet
// (the operator aligns the paper at the top of a page before each sheet), so each person
// starts on a new page. A page that would print nothing at the end of a sheet is left out.
#pragma once

#include <cairo.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "horo/pictures/fonts.h"
#include "horo/pictures/square_chart.h"

namespace horo::pictures {

enum class Paper { a4, letter };

// Parses "a4" or "letter" (any case); false for anything else.
bool paper_named(std::string_view name, Paper& paper);

// Cells of the printed text: lines from `line`, columns from `column` (both from 0).
struct TextRect {
    int line = 0;
    int column = 0;
    int lines = 0;
    int columns = 0;
};

// A drawn chart in place of the text within `where`: no character of the rectangle is
// printed, the chart is drawn in it (as a square, centred, its rules where the text
// chart's outer rules were).
struct ChartOverlay {
    TextRect where;
    SquareChart chart;
};

enum class SheetWidth { automatic, columns80, columns132 };

// One sheet of a person: its printer bytes, the charts drawn over them, and its width
// (automatic: 132 columns when a line is longer than 80, else 80).
struct PrinterSheet {
    std::string_view printer_bytes;
    std::vector<ChartOverlay> charts;
    SheetWidth width = SheetWidth::automatic;
};

struct SheetOptions {
    Paper paper = Paper::a4;
    int lines_per_page = 72;  // a 12-inch form at six lines an inch
};

// The page, the text area and the font of a sheet of the given width.
struct SheetGeometry {
    double page_width_pt = 0, page_height_pt = 0;
    double left_pt = 0, top_pt = 0;  // corner of the first column of the first line
    double column_pitch_pt = 0;      // the fixed pitch: every glyph's advance
    double line_pitch_pt = 0;
    double font_width_pt = 0;        // font matrix: the size across ...
    double font_height_pt = 0;       // ... and up (smaller when the lines are close)
    double baseline_pt = 0;          // from the top of a line's cell to its baseline
    int columns = 80;
    int lines_per_page = 72;
    // The rectangle of a cell range, lines counted on the page.
    Rect cells(int line_on_page, int column, int lines, int columns) const;
};

SheetGeometry sheet_geometry(const Fonts& fonts, const SheetOptions& options, int columns);

// What became of one person.
struct PersonPages {
    int first_page = 0;  // from 1; 0 when nothing was printed
    int pages = 0;
    int charts_drawn = 0;
    std::vector<std::string> warnings;  // charts left as text, lines cut at the right edge
};

class PdfSheets {
public:
    // The document goes to a temporary file beside path, renamed over it by finish().
    static std::unique_ptr<PdfSheets> create(const std::string& path, const SheetOptions& options,
                                             const Fonts& fonts, std::string& error);
    // The document is appended to *out (for tests and measurements).
    static std::unique_ptr<PdfSheets> create_in_memory(std::string* out,
                                                       const SheetOptions& options,
                                                       const Fonts& fonts);
    ~PdfSheets();  // without finish(): the temporary file is removed, path is untouched
    PdfSheets(const PdfSheets&) = delete;
    PdfSheets& operator=(const PdfSheets&) = delete;

    // Adds one person's sheets, the first starting on a new page. bookmark (when not
    // empty) names the person's first page in the document outline.
    PersonPages add_person(std::span<const PrinterSheet> sheets, std::string_view bookmark = {});

    // Completes the document; false and a message on any failure (then nothing is left
    // at the path). A document without a person gets one empty page.
    bool finish(std::string& error);

    int pages() const { return pages_; }

private:
    struct Impl;
    PdfSheets();
    std::unique_ptr<Impl> impl_;
    int pages_ = 0;
};

}  // namespace horo::pictures
