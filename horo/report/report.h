// The printed sheets: each routine prints one block of a sheet from the chart on the
// printer unit and computes nothing (derive_chart has). First sheet, in order:
// star_positions, house_table, print_charts, print_dasas. Second sheet: print_saptavarga,
// print_ashtakavarga, print_shadbala. Layout by the first option digit: 0 the 80-column
// sheet, 1 or more the 132-column one.
#pragma once

#include <cstdint>

#include "horo/chart/chart.h"

namespace horo {

// The paper-alignment prompt on the screen and the operator's key press from the keyboard.
void align_paper();

// Whether align_paper asks at all: the dialogue does (the default); the batch modes, with
// no operator at the printer, do not.
void ask_paper_alignment(bool ask);

// The 14 body names, SURY .. GULI (made before main: the blocks read them for every
// name they print).
inline const Table<TextCell, 14> kPlanetNames = stored_planet_names();

// The house numbers 1..12 of the house tables' headings.
inline constexpr Table<std::int32_t, 12> kHouseNumbers{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};

// The alignment prompt, then the header block: name; date, weekday and time of birth
// (Indian Standard Time); place; ayanamsa; sunrise and sunset (local mean time); local
// sidereal time.
void print_sheet_header(const Chart& chart);

// The four blocks of the first sheet.
void print_first_sheet(const Chart& chart);

// The three blocks of the second sheet (the chart must hold them: chart.second_sheet).
void print_second_sheet(const Chart& chart);

// The nakshatra line, the table of sidereal longitudes and the retrograde line.
void star_positions(const Chart& chart);

// The house middles and starts and the residential strengths (132 columns only).
void house_table(const Chart& chart);

// RASI and NAVAMSA (and BHAVA in the 132-column layout) square charts.
void print_charts(const Chart& chart);

// The Vimsottari dasa and bhukti table.
void print_dasas(const Chart& chart);

// The alignment prompt, the second sheet's header and the divisional charts.
void print_saptavarga(const Chart& chart);

// The ashtakavarga chart with its reductions and pindas.
void print_ashtakavarga(const Chart& chart);

// The shadbala and bhava bala tables.
void print_shadbala(const Chart& chart);

}  // namespace horo
