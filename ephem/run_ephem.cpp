// run_ephem: the batch program. Reads the one record of XYZ1.DAT (unit 7), computes the
// Moon and the planets, writes the one record of XYZ2.DAT (unit 10); then, when asked, the
// same results as JSON and as a table.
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
//  5. Everything asked for is computed and the JSON file's temporary file created before
//     XYZ2.DAT is committed, so that a fault or an unwritable JSON file leaves no new
//     XYZ2.DAT either. The JSON file is renamed into place after XYZ2.DAT; what goes to
//     standard output is written last, once both files are in place.
#include "ephem/run_ephem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ephem/arithmetic_fault.h"
#include "ephem/ephem_block.h"
#include "ephem/ephemeris.h"
#include "ephem/ephemeris_json.h"
#include "ephem/ephemeris_table.h"
#include "fmtio/fmtio.h"
#include "platform/console/devices.h"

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

// 1-3. The input record.
InputRecord read_input() {
    static const fmtio::Format input_format(
        "(1X,I1/,1X,I2/,1X,I2/,1X,I4/,1X,I2/,1X,I2/,               10(1X,E16.8/),"
        "34(1X,D28.16/),1X,A24)");
    InputRecord in;
    fmtio::open_unit(kInputUnit, "XYZ1.DAT");
    fmtio::ItemList items;
    for (int i = 1; i <= 6; ++i) items.add(in.in_ints[i]);
    for (int i = 1; i <= 10; ++i) items.add(in.in_reals[i]);
    for (int i = 1; i <= 34; ++i) items.add(in.in_doubles[i]);
    fmtio::read_items(kInputUnit, input_format, items);
    fmtio::close_unit(kInputUnit);
    return in;
}

// The items of the result record, each checked to be finite.
void result_items(const ResultRecord& r, fmtio::ItemList& out) {
    checked_finite(r.moon_s_corr, "lunar_theory (moon_s_corr)");
    checked_finite(r.moon_lat, "lunar_theory (moon_lat)");
    out.add(r.moon_s_corr);
    out.add(r.moon_lat);
    add_all(out, r.lon_list, "planets (lon_list)");
    add_all(out, r.geo_lat, "planets (geo_lat)");
    add_all(out, r.mean_lon, "planets (mean_lon)");
    add_all(out, r.helio_lat, "planets (helio_lat)");
    add_all(out, r.radius, "planets (radius)");
    add_all(out, r.helio_lon, "planets (helio_lon)");
    add_all(out, r.geo_dist, "planets (geo_dist)");
    for (int i = 1; i <= 7; ++i) out.add(r.retro_flags[i]);
}

// 7-9. The result record.
void write_result(const fmtio::ItemList& items) {
    static const fmtio::Format result_format("(58(1X,D22.16/),7(1X,F5.3))");
    fmtio::open_unit(kResultUnit, "XYZ2.DAT");
    fmtio::write_items(kResultUnit, result_format, items);
    fmtio::close_unit(kResultUnit);
}

int report(const std::string& what, int error) {
    std::fprintf(stderr, "ephem: %s: %s\n", what.c_str(), std::strerror(error));
    return fmtio::kExitIoError;
}

// Text on standard output; 0 or the errno of the failure.
int print(const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout))
        return errno ? errno : EIO;
    return 0;
}

}  // namespace

int run_ephem(const RunOptions& options) {
    EphemBlock block;
    block.input = read_input();
    // 4-6. The Moon, then the planets.
    const Ephemeris e = compute_ephemeris(block.input);
    block.result = result_record(e);
    fmtio::ItemList items;
    result_items(block.result, items);

    const std::string json = options.json_path ? ephemeris_json(e) : std::string();
    const std::string table = options.table ? ephemeris_table(e) : std::string();
    std::unique_ptr<platform::console::DiskOutput> json_file;
    const bool json_to_file = options.json_path && *options.json_path != "-";
    if (json_to_file) {
        int error = 0;
        json_file = platform::console::DiskOutput::create(*options.json_path, error);
        if (!json_file) return report("cannot write " + *options.json_path, error);
        if (int err = json_file->put_record(json))
            return report("cannot write " + *options.json_path, err);
    }
    write_result(items);
    if (json_file) {
        if (int error = json_file->commit())
            return report("cannot write " + *options.json_path, error);
    }
    if (options.json_path && !json_to_file) {
        if (int error = print(json + "\n")) return report("standard output", error);
    }
    if (options.table) {
        if (int error = print(table)) return report("standard output", error);
    }
    return 0;
}

}  // namespace ephem
