// run_ephem: the batch program. Reads the one record of XYZ1.DAT (unit 7), computes the
// Moon and the planets, writes the one record of XYZ2.DAT (unit 10).
//
// Notes:
//  1. The input format ends with an A24 for which no item is left, so the statement stops
//     there: line 51 is never transferred, but the slash before it requires it to exist
//     (a file of 50 lines ends with an end-of-file error).
//  2. The result format writes 59 records, not 65 lines: each of the 58 slashes ends a
//     record and the seven flags share the 59th. Consumers read it so.
//  3. An input error stops the program before XYZ2.DAT is opened; XYZ2.DAT is written to a
//     temporary file and renamed into place only when the record is complete, so an earlier
//     XYZ2.DAT survives any failure.
//  4. Every result is checked to be finite before it is written (an arithmetic fault stops
//     the program instead of writing a NaN).
#include "ephem/arithmetic_fault.h"
#include "ephem/ephem.h"
#include "fmtio/fmtio.h"

namespace ephem {

namespace {

constexpr int kInputUnit = 7;
constexpr int kResultUnit = 10;

template <int N>
void add_all(fmtio::ItemList& items, const Table<double, N>& t, const char* name) {
    for (int i = 1; i <= N; ++i) {
        checked_finite(t[i], name);
        items.add(t[i]);
    }
}

}  // namespace

void run_ephem() {
    EphemBlock& b = ephem_block;
    static const fmtio::Format input_format(
        "(1X,I1/,1X,I2/,1X,I2/,1X,I4/,1X,I2/,1X,I2/,               10(1X,E16.8/),"
        "34(1X,D28.16/),1X,A24)");
    static const fmtio::Format result_format("(58(1X,D22.16/),7(1X,F5.3))");

    // 1-3. The input record.
    fmtio::open_unit(kInputUnit, "XYZ1.DAT");
    fmtio::ItemList in;
    for (int i = 1; i <= 6; ++i) in.add(b.in_ints[i]);
    for (int i = 1; i <= 9; ++i) in.add(b.in_reals[i]);
    in.add(b.in_real10);
    for (int i = 1; i <= 34; ++i) in.add(b.in_doubles[i]);
    fmtio::read_items(kInputUnit, input_format, in);
    fmtio::close_unit(kInputUnit);

    // 4-6. The Moon, then the planets.
    lunar_theory();
    b.lon_list[14] = b.in_doubles[17];
    planets();

    // 7-9. The result record.
    fmtio::ItemList out;
    checked_finite(b.moon_s_corr, "lunar_theory (moon_s_corr)");
    checked_finite(b.moon_lat, "lunar_theory (moon_lat)");
    out.add(b.moon_s_corr);
    out.add(b.moon_lat);
    add_all(out, b.lon_list, "planets (lon_list)");
    add_all(out, b.geo_lat, "planets (geo_lat)");
    add_all(out, b.mean_lon, "planets (mean_lon)");
    add_all(out, b.helio_lat, "planets (helio_lat)");
    add_all(out, b.radius, "planets (radius)");
    add_all(out, b.helio_lon, "planets (helio_lon)");
    add_all(out, b.geo_dist, "planets (geo_dist)");
    for (int i = 1; i <= 7; ++i) out.add(b.retro_flags[i]);
    fmtio::open_unit(kResultUnit, "XYZ2.DAT");
    fmtio::write_items(kResultUnit, result_format, out);
    fmtio::close_unit(kResultUnit);
}

}  // namespace ephem
