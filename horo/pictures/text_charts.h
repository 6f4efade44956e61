// Reading a printer file that horo has already written: the persons and sheets in it, and
// the square charts of a first sheet found by their layout (the ruled 4 x 4 grid, 25
// lines high, its title on the middle rule). For tools and tests that start from printed
// text; horo itself passes the charts from the values it computed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "horo/pictures/pdf_sheets.h"

namespace horo::pictures {

struct PrintedPerson {
    std::string heading;                  // "HOROSCOPE OF ..." of the first sheet (may be empty)
    std::vector<std::string_view> sheets;  // each from its header line to the next sheet
};

// Splits a printer file at the sheet headers: every header line starts a sheet, the
// header of a first sheet (followed by the date of birth) a person. Lines before the
// first header (a data-error report) make a person of their own.
std::vector<PrintedPerson> split_printer_file(std::string_view bytes);

// The square charts of a sheet: where each stands (lines counted as in pdf_sheets.h) and
// what it holds. The names of the 80-column layout, cut to three letters, are given in
// full; the RASI chart's bodies get their degrees and minutes in the sign from the
// sheet's longitude table and R from its retrograde list.
std::vector<ChartOverlay> read_text_charts(std::string_view sheet_bytes);

// The 14 body names, in body order.
extern const char* const kBodyNames[14];

}  // namespace horo::pictures
