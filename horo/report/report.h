// The printed sheets: each routine derives its tables from the longitudes and prints its
// block on the printer unit. First sheet, in the driver's order: star_positions,
// house_table, print_charts, print_dasas. Second sheet: print_saptavarga,
// print_ashtakavarga, print_shadbala.
#pragma once

#include <cstdint>

#include "horo/core/horo_data.h"

namespace horo {

using Names = Table<TextCell, 14>;
using ChartSigns = Table<Table<std::int32_t, 14>, 3>;

// Nakshatra, pada, lord, sign and navamsa of all 14 bodies; tithi, paksha, yoga; prints
// the nakshatra line, the longitude table and the retrograde line. Fills chart_signs rows 1, 2.
void star_positions(const Names& planet_names, const Table<float, 14>& longitudes,
                    const Table<std::int32_t, 8>& retrograde_list, ChartSigns& chart_signs,
                    std::int32_t report_option, std::int32_t show_outer);

// House middles and starts, the house of each body (chart_signs row 3), residential
// strengths; prints the house table in the 132-column layout. Raises midheaven by 360 in
// place when the ascendant is greater than it.
void house_table(const Names& planet_names, const Table<float, 14>& longitudes, float& midheaven,
                 ChartSigns& chart_signs, Table<float, 12>& bhava_middles,
                 std::int32_t report_option, std::int32_t show_outer);

// RASI and NAVAMSA (and BHAVA in the 132-column layout) square charts.
void print_charts(const Names& planet_names, const ChartSigns& chart_signs,
                  std::int32_t report_option, std::int32_t show_outer);

// Vimsottari dasa and bhukti table from the Moon's sidereal longitude.
void print_dasas(const Names& planet_names, const Table<std::int32_t, 3>& birth_date,
                 const float& moon_longitude, std::int32_t report_option);

// Second sheet header and the divisional charts; fills saptavarga_strength.
void print_saptavarga(const Names& planet_names, const Table<float, 14>& longitudes,
                      const ChartSigns& chart_signs, const Table<TextCell, 6>& native_name,
                      Table<float, 7>& saptavarga_strength);

// Ashtakavarga chart with reductions and pindas.
void print_ashtakavarga(const Names& planet_names, const ChartSigns& chart_signs);

// Shadbala and bhava bala tables.
void print_shadbala(const Names& planet_names, const Table<float, 14>& longitudes,
                    const ChartSigns& chart_signs, const Table<float, 12>& bhava_middles,
                    const Table<float, 7>& saptavarga_strength, float day_count,
                    float local_mean_time, std::int32_t day_part, std::int32_t weekday,
                    std::int32_t hora, const Table<float, 7>& declinations,
                    const Table<float, 7>& motion_fractions);

}  // namespace horo
