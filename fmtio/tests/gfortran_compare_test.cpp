// The engine against an independent implementation of the same notation: gfortran.
//
// For a table of cases (every format text the programs use, with realistic items, and the
// edge cases of the notation) the test generates one Fortran program, compiles it with
// gfortran in a scratch directory, runs it, and compares the records it writes and the
// values it reads with the engine's. The Fortran units use ROUND='COMPATIBLE' (to nearest,
// ties away from zero), the rounding this engine does.
//
// Reference: GNU Fortran (Debian 12.2.0-14+deb12u1) 12.2.0, run as
//   gfortran -ffree-line-length-none -fno-range-check compare.f90 -o compare
// The test is skipped when gfortran is not on PATH.
//
// Where gfortran and this engine's rules differ, the case says so and why:
//   TrailingBlanks  gfortran drops nX at the end of a record; the engine writes the blanks
//                   ("(1X)" is a record of one blank). Checked: our record is gfortran's
//                   followed by blanks only.
//   Ours            the results differ for a stated reason; our expected result is given.
#include "fmtio/fmtio.h"
#include "fmtio/program.h"
#include "fmtio/tests/program_formats.h"
#include "tests/files.h"
#include "tests/temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using fmtio_test::kProgramFormats;
using fmtio_test::program_format;
using suite_test::read_file;
using suite_test::write_file;
using suite_test::TempDir;

// One item: its kind and value.
struct V {
    // Selects the field that holds the value: i for h and i, r for f and d, t for t. The same
    // letters drive the switches in ours_write, ours_read and fortran_item, so a new kind has to
    // be added to each of them.
    char kind;  // h int16, i int32, f float, d double, t text cell
    std::int64_t i = 0;
    double r = 0;
    std::string t;
};
V H(int v) { return V{'h', v, 0, {}}; }
V I(std::int64_t v) { return V{'i', v, 0, {}}; }
// A float widens to double without loss, so casting it back in ours_write and fortran_item gives
// the same bits to both sides.
V R(float v) { return V{'f', 0, v, {}}; }
V D(double v) { return V{'d', 0, v, {}}; }
// The text may have any length here. Both sides pass it through TextCell::of, so they print the
// same cell.
V T(std::string s) { return V{'t', 0, 0, std::move(s)}; }

// Chooses how a case is judged. For the two values other than Same the test also demands that the
// results really differ, so a case marked without need fails.
enum class Diff { Same, TrailingBlanks, Ours };

// The defaults let a plain case be written as format and items alone. A case that is not Same
// should give its reason, since the failure messages print it.
struct WriteCase {
    std::string format;
    std::vector<V> items;
    Diff diff = Diff::Same;
    const char* reason = nullptr;
    std::vector<std::string> ours = {};  // for Diff::Ours: our records
};

struct ReadCase {
    std::string format;
    // An empty list makes an empty file, where the first read meets the end of file. A list with
    // one empty string makes a file with one empty record, which can be read as blanks.
    std::vector<std::string> lines;  // the input file, one line a record
    std::string kinds;               // item kinds, as V::kind
    Diff diff = Diff::Same;
    const char* reason = nullptr;
    // Written in the form ours_read returns: a letter and the value for each item, or the single
    // line ERR or EOF.
    std::vector<std::string> ours = {};  // for Diff::Ours: our result lines
};

// Deterministic realistic values.
struct Lcg {
    std::uint32_t s;
    // Unsigned arithmetic wraps at 32 bits, so a seed yields the same sequence on each run and
    // both sides print the same items.
    std::uint32_t next() { return s = s * 1664525u + 1013904223u; }
    // Picks a multiple of one step above lo, with hi itself left out. For 0 to 60 with 4 decimals
    // the scale is 10000, the span 600000 and the step 0.0001. The span must come to at least 1,
    // or the remainder would divide by zero.
    float real(float lo, float hi, int decimals) {
        float scale = 1;
        for (int k = 0; k < decimals; ++k) scale *= 10;
        float span = (hi - lo) * scale;
        return lo + static_cast<float>(next() % static_cast<std::uint32_t>(span)) / scale;
    }
    // Both ends are included, hence the 1 added: -999 to 9999 has 10999 possible values.
    int whole(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1)); }
};

// Each call starts its own generator from the seed given, so adding or moving a case leaves the
// values of the others as they are.
std::vector<V> reals(int n, float lo, float hi, std::uint32_t seed, int decimals = 4) {
    Lcg g{seed};
    std::vector<V> v;
    for (int k = 0; k < n; ++k) v.push_back(R(g.real(lo, hi, decimals)));
    return v;
}
std::vector<V> ints(int n, int lo, int hi, std::uint32_t seed) {
    Lcg g{seed};
    std::vector<V> v;
    for (int k = 0; k < n; ++k) v.push_back(I(g.whole(lo, hi)));
    return v;
}
// Cuts a joined text into cells of four characters, as the programs hold longer names. Words must
// therefore be padded to multiples of four, or the cells after them shift. A last piece that is
// shorter is still one item.
std::vector<V> texts(const std::string& joined) {
    std::vector<V> v;
    for (std::size_t k = 0; k < joined.size(); k += 4) v.push_back(T(joined.substr(k, 4)));
    return v;
}
// Order matters: the items are handed to the format from left to right, so the parts must stand as
// the format's descriptors expect them.
std::vector<V> cat(std::initializer_list<std::vector<V>> parts) {
    std::vector<V> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Fourteen names of four characters each, so name k begins at 4 * k. The first 36 characters are
// the first nine names.
const std::string kPlanets = "SURYCHANKUJABUDHGURUSUKRSANIRAHUKETULAGNURANNEPTPLUTGULI";

// Builds the table that both sides work through. A case's place in it names its section in the
// Fortran output and its file, and nothing else depends on the order. Formats of the programs are
// fetched by name, so the comparison uses the very text the programs use.
std::vector<WriteCase> write_cases() {
    std::vector<WriteCase> c;
    // ---- the program's own format texts, with realistic items ----
    c.push_back({program_format("enter_birth_data.cpp:data_errors"), ints(9, -999, 9999, 1)});
    c.push_back({program_format("print_shadbala.cpp:adhipathi_row"), reals(12, -2, 60, 2)});
    c.push_back({program_format("print_shadbala.cpp:dik_row"), reals(12, 0, 60, 3)});
    // Without items a format is written up to its first data descriptor, or to its end when it has
    // none. That is the whole check for the prompts and headings that take no values.
    c.push_back({program_format("enter_birth_data.cpp:date_prompt"), {}});
    c.push_back({program_format("enter_birth_data.cpp:position_prompt"), {}});
    // Nine items in all: two cells of a name, one number, and six cells cut from the 24 characters
    // that follow.
    c.push_back({program_format("star_positions.cpp:nakshatra_132"),
                 cat({texts("ROHINI  "), {I(3)}, texts("SUKLA   DWADASI SIDDHI  ")})});
    c.push_back({program_format("enter_birth_data.cpp:name_prompt"), {}});
    c.push_back({program_format("enter_birth_data.cpp:place_prompt"), {}});
    c.push_back({program_format("enter_birth_data.cpp:time_prompt"),
                 {}});
    c.push_back({program_format("house_table.cpp:middles_format"),
                 cat({ints(12, 1, 12, 4), ints(24, 0, 359, 5)})});
    c.push_back({program_format("star_positions.cpp:retrograde_line"), texts("KUJAGURUSANI")});
    // The same format with seven cells where the case before has three, so the statement ends at
    // another point of it.
    c.push_back({program_format("star_positions.cpp:retrograde_line"), texts("KUJABUDHGURUSUKRSANIURANNEPT")});
    c.push_back({program_format("house_table.cpp:nine_format"),
                 cat({texts(kPlanets.substr(0, 36)), reals(9, 0, 1, 6)})});
    c.push_back({program_format("house_table.cpp:all_format"), cat({texts(kPlanets), reals(14, 0, 1, 7)})});
    c.push_back({program_format("print_ashtakavarga.cpp:heading"),
                 {}});
    c.push_back({program_format("print_dasas.cpp:heading_80"),
                 {T("RAHU"), I(12), I(7), I(23)}});
    c.push_back({program_format("print_dasas.cpp:heading_132"),
                 {T("KETU"), I(0), I(11), I(30)}});
    c.push_back({program_format("print_ashtakavarga.cpp:sarva_row"), ints(24, 0, 56, 8)});
    c.push_back({program_format("print_shadbala.cpp:heading"),
                 texts("WAXING  ")});
    c.push_back({program_format("print_saptavarga.cpp:body_line"), texts("SURYMESHA   MESHA   SIMHA   VRISCHK KANYA   KANYA   MAKARA  DHANUS  "),
                 Diff::TrailingBlanks, "the record ends with 4X"});
    c.push_back({program_format("house_table.cpp:starts_format"), ints(24, 0, 359, 9)});
    c.push_back({program_format("print_shadbala.cpp:adhipathi_malefic_row"), reals(12, -9, 60, 10)});
    c.push_back({program_format("print_dasas.cpp:blank"), {}, Diff::TrailingBlanks, "a record of one blank (1X at the end)"});
    c.push_back({program_format("print_charts.cpp:title132"),
                 {}});
    c.push_back({program_format("align_paper.cpp:align_prompt"), {}});
    c.push_back({program_format("print_shadbala.cpp:drishti_rows"),
                 reals(36, -60, 600, 11, 3)});
    c.push_back({program_format("print_solver_notes.cpp:not_converged"), {I(4)}});
    c.push_back({program_format("star_positions.cpp:nakshatra_80"),
                 cat({texts("PUNARVASKRISHNA SAPTAMI "), {}}), Diff::Same});
    // Puts the number after the two cells of the first name, which gives the order of items that
    // the 132-column case above builds directly.
    c.back().items.insert(c.back().items.begin() + 2, I(4));
    c.push_back({program_format("print_solver_notes.cpp:trace_line"), {I(3), I(7), R(1.2345678f), R(-0.000012f), R(359.99998f)}});
    c.push_back({program_format("print_charts.cpp:border132"), {}, Diff::TrailingBlanks, "the record ends with 3X"});
    c.push_back({program_format("print_charts.cpp:line132"),
                 texts("SURYCHANKUJA    !   GURUSUKRSANI    RAHU    KETULAGNURAN!   NEPTPLUTGULI    SURY    "
                       "CHAN!   KUJABUDHGURUSUKRSANI"),
                 Diff::TrailingBlanks, "the record ends with 3X"});
    c.push_back({program_format("print_shadbala.cpp:planet_row"),
                 cat({{T("SURY")}, reals(15, 0, 9, 12)})});
    {
        // One name, twelve groups of a mark and two numbers, and three totals make 40 items. The
        // mark runs through plus, minus and blank, so a blank cell is printed as well.
        std::vector<V> v{T("CHAN")};
        Lcg g{13};
        for (int k = 0; k < 12; ++k) {
            v.push_back(T(k % 3 == 0 ? "+" : k % 3 == 1 ? "-" : " "));
            v.push_back(I(g.whole(0, 8)));
            v.push_back(I(g.whole(0, 8)));
        }
        for (int k = 0; k < 3; ++k) v.push_back(I(g.whole(100, 400)));
        c.push_back({program_format("print_ashtakavarga.cpp:planet_row"), v});
    }
    {
        std::vector<V> v{T("RAHU"), I(18), T("YRS"), I(7)};
        Lcg g{14};
        for (int k = 0; k < 9; ++k) {
            // Takes three letters of each four-letter name, so the cell ends in a blank. With four
            // items in front and nine groups of four the row has 40 items.
            v.push_back(T(kPlanets.substr(static_cast<std::size_t>(k) * 4, 3)));
            v.push_back(I(g.whole(1, 31)));
            v.push_back(T("JAN"));
            v.push_back(I(g.whole(0, 99)));
        }
        c.push_back({program_format("print_dasas.cpp:row132"), v});
    }
    {
        // Six integers, ten and 34 reals and one text cell: 51 items. The ten reals turn negative
        // from the third on, and the 34 change sign at each step while shrinking, so the fields
        // meet both signs and several exponents.
        std::vector<V> v{I(1), I(15), I(8), I(1987), I(14), I(30)};
        for (int k = 0; k < 10; ++k) v.push_back(D(1234.5678 * (k + 1) - 999.0 * k * k));
        for (int k = 0; k < 34; ++k) v.push_back(D(1296000.0 / (k + 1) * (k % 2 ? -1 : 1)));
        v.push_back(T("TEST"));
        c.push_back({program_format("run_ephem.cpp:input_format"), v});
    }
    c.push_back({program_format("star_positions.cpp:row80"),
                 {T("SURY"), I(123), I(45), T("ROHI"), T("NI  "), I(2), T("CHAN"), T("KUJA"), I(7), I(59), T("ASWI"),
                  T("NI  "), I(4), T("KETU")},
                 Diff::TrailingBlanks, "the record ends with 3X"});
    c.push_back({program_format("enter_birth_data.cpp:position_record"), {I(-12), I(30), I(76), I(45)}});
    c.push_back({program_format("star_positions.cpp:row132"),
                 {T("SURY"), I(123), I(45), T("ROHI"), T("NI  "), I(2), T("CHAN"), T("KUJA"), I(7), I(59), T("ASWI"),
                  T("NI  "), I(4), T("KETU")}});
    c.push_back({program_format("report/print_sheet_header.cpp:header_80"),
                 cat({texts("SRINIVASA RAMANUJAN     "), {I(22), I(12), I(1887)}, texts("THURSDAY"), {I(18), I(0)},
                      texts("ERODE           "), ints(3, 0, 59, 15), ints(4, 0, 23, 16), ints(3, 0, 59, 17)})});
    c.push_back({program_format("enter_birth_data.cpp:date_record"), {I(1), I(2), I(1950), I(0)}});
    c.push_back({program_format("print_charts.cpp:title80"),
                 {}});
    c.push_back({program_format("print_charts.cpp:border80"), {}, Diff::TrailingBlanks, "the record ends with 3X"});
    c.push_back({program_format("print_charts.cpp:line80"),
                 texts("SURCHAKUJ !  GURSUKSAN RAH KETLAGURA!  NEPPLUGUL SUR CHA!  "), Diff::TrailingBlanks,
                 "the record ends with 3X"});
    c.push_back({program_format("enter_birth_data.cpp:time_record"), {I(12), I(30), I(99), I(2), I(1), I(0)}});
    c.push_back({program_format("print_dasas.cpp:first80"),
                 cat({{T("SANI")}, {T("SUR"), I(12), T("MAR"), I(99), T("CHA"), I(1), T("DEC"), I(0), T("KUJ"), I(30),
                                    T("JUN"), I(47), T("RAH"), I(5), T("FEB"), I(50), T("GUR"), I(28), T("AUG"), I(3)}})});
    c.push_back({program_format("print_saptavarga.cpp:header"),
                 texts("A PERSON WITH A LONG NAM")});
    c.push_back({program_format("report/print_sheet_header.cpp:header_132"),
                 cat({texts("SRINIVASA RAMANUJAN     "), {I(22), I(12), I(1887)}, texts("THURSDAY"), {I(18), I(0)},
                      texts("ERODE           "), ints(3, 0, 59, 18), ints(4, 0, 23, 19), ints(3, 0, 59, 20)})});
    {
        // 58 doubles followed by seven singles. The factor runs from -3 to 3, so each seventh
        // double keeps only its small term, and the singles are plain zeros and ones.
        std::vector<V> v;
        for (int k = 0; k < 58; ++k) v.push_back(D((k % 7 - 3) * 1.0e5 / (k + 1) + k * 0.001));
        for (int k = 0; k < 7; ++k) v.push_back(R(k % 2 ? 1.0f : 0.0f));
        c.push_back({program_format("run_ephem.cpp:result_format"), v});
    }
    c.push_back({program_format("enter_birth_data.cpp:text_record"), texts("RAMA KRISHNA PARAMAHAMSA")});
    c.push_back({program_format("align_paper.cpp:any_key"), {T("Y")}});
    c.push_back({program_format("print_dasas.cpp:second80"),
                 {I(12), T("MAR"), I(1999), T("SUR"), I(12), T("MAR"), I(99), T("CHA"), I(1), T("DEC"), I(0)},
                 Diff::TrailingBlanks, "the items run out after the 1X that opens the next group"});

    c.push_back({program_format("print_shadbala.cpp:bhava_heading"), ints(12, 1, 12, 21)});
    {
        // 50 numbers as in the run_ephem.cpp input case, but from other formulas, and a closing
        // text of 24 characters that fills six cells.
        std::vector<V> v{I(1), I(15), I(8), I(1987), I(14), I(30)};
        for (int k = 0; k < 10; ++k) v.push_back(D(2345.678 * (k + 1) - 99.0 * k * k));
        for (int k = 0; k < 34; ++k) v.push_back(D(648000.0 / (k + 2) * (k % 3 ? -1 : 1)));
        for (const V& t : texts("EPHEMERIS INPUT RECORD  ")) v.push_back(t);
        c.push_back({program_format("mkxyz1/main.cpp:format"), v});
    }

    // ---- the edge cases of the notation ----
    // A quoted text that begins with the blank of carriage control.
    c.push_back({"(' ALIGN THE TOP OF THE PAGE WITH THE PRINT HEAD &',             ' PRESS ANY KEY')", {}});
    c.push_back({"(1X,I2,I3,I3,I1,I6)", {I(123), I(-5), I(0), I(-1), I(-99999)}});  // ** then " -5"
    // The limits of both integer sizes. -32768 fills I6 and -2147483648 fills I11 to the last
    // column.
    c.push_back({"(1X,I6,I6,I11,I11)", {H(-32768), H(32767), I(-2147483647 - 1), I(2147483647)}});
    // Sign and optional zero against the width: 0.25 is 0.3 in F3.1 but .3 in F2.1, and -0.25 is
    // -.3 in F3.1. Zero in F1.0 has no room for its digit and point and becomes an asterisk.
    c.push_back({"(1X,F8.3,F8.3,F8.3,F4.1,F3.1,F2.1,F3.1,F5.0,F1.0)",
                 {R(12.3456f), R(-12.3456f), R(99999.9999f), R(123.45f), R(0.25f), R(0.25f), R(-0.25f), R(-0.6f),
                  R(0.0f)}});
    // exact ties, rounded away from zero
    c.push_back({"(1X,F5.2,F5.2,F3.0,F3.0,F4.0,F6.3,F6.3,F8.2,F2.0)",
                 {D(0.125), D(-0.125), D(2.5), D(-2.5), D(0.5), D(1.0625), D(-1.0625), D(1e5 + 0.375), D(0.5)}});
    // These look like ties but are not, since a single cannot hold them exactly. 359.9995 is
    // stored as 359.99951171875 and prints as 360.000, while 1.0005 is stored slightly below and
    // prints as 1.000. Rounding the decimal text instead of the stored value would go wrong here.
    c.push_back({"(1X,F8.3,F8.3,F8.3,F8.3,F8.3,F8.3)",
                 {R(0.0005f), R(0.0015f), R(359.9995f), R(1.0005f), R(2.0005f), R(-0.0005f)}});
    // Ties in the exponent form fall on the mantissa digits: 1.5 is 0.15E+01, and with one digit
    // kept it becomes 0.2E+01.
    c.push_back({"(1X,E10.2,E10.2,E8.1,E10.1,E9.2,D9.2,D10.1)",
                 {D(0.125), D(-0.125), D(1.5), D(1.5e20), D(0.375), D(1.25), D(-2.5e-3)}});
    // large and small exponent forms
    c.push_back({"(1X,D28.16,D28.16,D28.16,D28.16,D28.16)",
                 {D(1e-300), D(1e300), D(1.7976931348623157e308), D(4.9406564584124654e-324), D(-2.2250738585072014e-308)}});
    // 1e-39 is below the normal range of singles. -12345.678 needs nine columns as -.123E+05, so
    // it fits E9.3 only without the zero and fills E8.3 with asterisks.
    c.push_back({"(1X,E16.8,E16.8,E16.8,E10.3,E9.3,E8.3,E10.3)",
                 {R(1e-39f), R(3.4028235e38f), R(-1e-10f), R(12345.678f), R(-12345.678f), R(-12345.678f), R(0.0f)}});
    c.push_back({"(1X,D22.16,D22.16,D22.16,D22.16)", {D(0.1), D(-0.1), D(9.9999999999999995e-1), D(999999.99999999995)}});
    // The nearest single to 9.9999999e9 is 10000000000, so the field shows 0.10000000E+11. A
    // routine that scales the mantissa must get the exponent right at such a power of ten.
    c.push_back({"(1X,E16.8,E16.8,D22.16)", {R(9.9999999e9f), R(-0.099999999f), D(0.99999999999999994)}});
    // Twenty decimals of two thirds, or all the integer digits of a number near 1.2E+25, are more
    // than the 17 digits that identify a double. The digits past those have to come from its exact
    // binary value.
    c.push_back({"(1X,F20.10,F20.10,F30.20,F12.1,F40.3)",
                 {D(0.1), D(-1.0 / 3.0), D(2.0 / 3.0), D(1e10), D(1.2345678901234567e25)}});
    // widths too small
    c.push_back({"(1X,F4.2,F3.2,E7.2,E8.2,F5.1,I1)", {R(10.0f), R(1.0f), D(-1.0), D(-1.0), R(-999.96f), I(-1)}});
    // reversion: to the last top-level group with its repeat count, or to the start
    c.push_back({"(1X,I3,2(I2,I3))", ints(11, 0, 99, 21)});
    // Without an inner group the format starts over from its beginning, so three items give three
    // records, each with its leading blank.
    c.push_back({"(1X,I3)", ints(3, -99, 999, 22)});
    // A full pass takes 10 items. The next record starts again at the group with count 2, so it
    // has no 1X and no I1 and takes 9, and the last item opens a third record.
    c.push_back({"(1X,I1,2(I2,3(I3)),I4)", ints(20, 0, 9, 23)});
    // A group without a count is also a place to return to. The later records begin at (I2),
    // without the blank and the A, and the third still gets its B before the format stops at the
    // last I2.
    c.push_back({"(1X,'A',(I2),'B',I2)", ints(5, 0, 9, 24)});
    // items run out: literals up to the next data descriptor are written
    c.push_back({"(1X,'A=',I2,' B=',I2,' C=',I2)", {I(1)}});
    // No item at all: the record is the blank and A=, since output ends at the first I2.
    c.push_back({"(1X,'A=',I2,' B=',I2,' C=',I2)", {}});
    // Both items are used up, but a slash and a literal are no data descriptors, so the statement
    // goes on and END is written as a third record.
    c.push_back({"(1X,'N=',I2/1X,'M=',I2/' END')", {I(5), I(6)}});
    // The first descriptor already lacks an item, so the record is empty and the literal behind it
    // is not reached.
    c.push_back({"(I3,' X')", {}});
    // empty records
    c.push_back({"(/)", {}});
    c.push_back({"(1X,I2//1X,I2)", {I(1), I(2)}});
    // The slash ends the record with the A, and the end of the statement adds an empty one.
    c.push_back({"(' A'/)", {}});
    // text cells of other widths
    c.push_back({"(1X,A1,A2,A3,A4,A6,A)", {T("ABCD"), T("ABCD"), T("ABCD"), T("ABCD"), T("ABCD"), T("WXYZ")}});
    // nX within and at the end of records
    c.push_back({"(1X,I2,3X,I2,2X)", {I(1), I(2)}, Diff::TrailingBlanks, "the record ends with 2X"});
    // a negative value that rounds to zero
    c.push_back({"(1X,F8.3,F8.3,F6.1,F4.0)",
                 {R(-0.0001f), R(-0.0f), D(-0.04), D(-0.4)},
                 Diff::Ours,
                 "a value that rounds to zero prints without a minus sign (gfortran keeps it)",
                 {"    0.000   0.000   0.0  0."}});
    c.push_back({"(1X,E12.4,D12.4)", {D(-0.0), D(-0.0)}, Diff::Ours, "zero prints without a minus sign",
                 {"   0.0000E+00  0.0000D+00"}});
    return c;
}

// Builds the records of an input file: six integers, ten reals, 34 reals and, when complete is
// set, the text record 51. The 50 numbers match the letters in the kinds string of the cases that
// use it.
std::vector<std::string> xyz1_lines(bool complete) {
    std::vector<std::string> l = {" 1", " 15", " 08", " 1987", " 14", " 30"};
    // The ten values come in the different notations a field may hold: with and without exponent,
    // a D for the E, no zero before the point, no point at all, and a blank field, which reads as
    // zero.
    const char* reals10[] = {"  0.87654321E+01", "  -.12345678E-02", " 123.45678      ", "  0.1E+3        ",
                             "                ", "  1.5D2         ", "     -2.25      ", "  0.31415927E+01",
                             "  1234          ", " -0.99999999E-20"};
    for (const char* r : reals10) l.push_back(std::string(" ") + r);
    for (int k = 0; k < 34; ++k) {
        char buf[64];
        // C prints one digit before the point, 1.296E+06 where the engine's own output has
        // 0.1296E+07, so reading must not depend on the engine's layout.
        std::snprintf(buf, sizeof buf, " %28.16E", 1296000.0 / (k + 1) * (k % 2 ? -1 : 1));
        l.push_back(buf);
    }
    l[20] = "                        1296000";  // no point: 16 implied decimals
    // No item is left for this record. It exists because the format's last slash moves on to it,
    // and without it the read meets the end of the file.
    if (complete) l.push_back(" NOT READ AT ALL         ");
    return l;
}

// Like write_cases, with the place in the table naming the input file and the section R of the
// Fortran output. For a case marked Same, agreement is what counts, be it on values, on an error
// or on the end of the file.
std::vector<ReadCase> read_cases() {
    std::vector<ReadCase> c;
    // ---- the program's own input format texts ----
    c.push_back({program_format("enter_birth_data.cpp:text_record"), {"RAMA KRISHNA"}, "tttttt"});  // 10 characters then blanks
    c.push_back({program_format("enter_birth_data.cpp:text_record"), {"0123456789"}, "tttttt"});
    c.push_back({program_format("enter_birth_data.cpp:text_record"), {"A NAME OF EXACTLY 24 CHR"}, "tttttt"});
    c.push_back({program_format("enter_birth_data.cpp:date_record"), {"0102195 7"}, "iiii"});  // the year from columns 5 to 7 alone
    c.push_back({program_format("enter_birth_data.cpp:date_record"), {"29022000"}, "iiii"});
    c.push_back({program_format("enter_birth_data.cpp:date_record"), {"3112199991"}, "iiii"});
    c.push_back({program_format("enter_birth_data.cpp:time_record"), {"123099201"}, "iiiiii"});
    // Four columns cannot fill six items. The fields past the end of the record count as blank and
    // read as zero.
    c.push_back({program_format("enter_birth_data.cpp:time_record"), {"2400"}, "iiiiii"});
    c.push_back({program_format("enter_birth_data.cpp:position_record"), {"-01230007645"}, "iiii"});
    c.push_back({program_format("enter_birth_data.cpp:position_record"), {"-00030 080 1"}, "iiii"});
    // One empty record, not an empty file, so the read succeeds and gives a blank cell.
    c.push_back({program_format("align_paper.cpp:any_key"), {""}, "t"});
    c.push_back({program_format("align_paper.cpp:any_key"), {"Y"}, "t"});
    c.push_back({program_format("run_ephem.cpp:input_format"),
                 xyz1_lines(true), "iiiiiiffffffffffdddddddddddddddddddddddddddddddddd"});
    // the file ends before line 51: the slash before A24 needs it
    c.push_back({program_format("run_ephem.cpp:input_format"),
                 xyz1_lines(false), "iiiiiiffffffffffdddddddddddddddddddddddddddddddddd"});
    // ---- fields ----
    c.push_back({"(I3,I3,I3)", {"1 2 -3"}, "iii"});             // blanks ignored
    c.push_back({"(I3,I3)", {"12"}, "ii"});                     // short line: blank, so 0
    c.push_back({"(I5,I5,I5)", {"  +7     -0"}, "iii"});
    c.push_back({"(I6)", {" 32767"}, "h"});
    c.push_back({"(I6)", {"-32768"}, "h"});
    c.push_back({"(I6)", {" 40000"}, "h"});                      // too large for 16 bits
    // The same text as above read into 32 bits, which shows that the limit belongs to the item and
    // not to the field.
    c.push_back({"(I6)", {" 40000"}, "i"});
    // The negative limit reaches one further than the positive one: -2147483648 fits 32 bits, and
    // 2147483648 in the next case does not.
    c.push_back({"(I11)", {"-2147483648"}, "i"});
    c.push_back({"(I11)", {" 2147483648"}, "i"});
    // This and the next three cases each break the integer notation in one way: a sign behind the
    // digits, two signs, a decimal point, a letter.
    c.push_back({"(I5)", {" 12- "}, "i"});
    c.push_back({"(I5)", {" +-1 "}, "i"});
    c.push_back({"(I5)", {" 1.0 "}, "i"});
    c.push_back({"(I5)", {" 12A "}, "i"});
    // The first field has no point, so its last three digits are decimals: 12.345. A written point
    // overrides that. In the last field the blanks drop out first, which leaves 123 and so 0.123.
    c.push_back({"(F8.3,F8.3,F8.3,F8.3)", {"   12345  12.345 -.5      1 2 3"}, "ffff"});  // implied decimals
    // An exponent may follow its sign without a letter: 1.5+2 is 150. 15-1 has no point either, so
    // two implied decimals make it 0.15, and the exponent brings it to 0.015.
    c.push_back({"(F6.2,F6.2,F6.2,F6.2,F6.2)", {"1.5E2 1.5D2 1.5e2 1.5+2 15-1  "}, "fffff"});
    c.push_back({"(F6.2)", {"1.2.3 "}, "f"});
    c.push_back({"(F6.2)", {"1.5EE2"}, "f"});
    c.push_back({"(F6.2)", {"1.5E  "}, "f"});
    c.push_back({"(F6.2)", {"12abc "}, "f"});
    // A blank real field is zero and no error, unlike the point without digits in the next case.
    c.push_back({"(F6.2)", {"      "}, "f"});
    c.push_back({"(F6.2)", {"  .   "}, "f", Diff::Ours,
                 "a point without digits is no number: a Data format error (gfortran reads 0)", {"ERR"}});
    c.push_back({"(D28.16)", {"                     1296000"}, "d"});  // 1.296E-10
    c.push_back({"(D28.16,D28.16)", {"      0.1234567890123456D+01     -0.1234567890123456E-299"}, "dd"});
    // The same two fields are read into singles here and into doubles in the next case. Results
    // are compared bit for bit, so each value must be rounded to the precision of its own item.
    c.push_back({"(E16.8,E16.8)", {"  0.12345678E+04  0.33333333E+00"}, "ff"});
    c.push_back({"(E16.8,E16.8)", {"  0.12345678E+04  0.33333333E+00"}, "dd"});
    c.push_back({"(F10.3)", {"    1E-50 "}, "f"});  // underflows to zero
    c.push_back({"(F10.3)", {"    1E+39 "}, "f"});  // too large for 32 bits
    c.push_back({"(F12.3)", {"  1E+39     "}, "d"});
    // 16777217 lies exactly halfway between two neighbouring singles, 16777216 and 16777218, so
    // this field tests how a tie is settled on input.
    c.push_back({"(F9.0,F9.0)", {"0.1000001 16777217"}, "ff"});  // rounded to nearest single
    c.push_back({"(A2,A4,A6)", {"XYABCDUVWXYZ"}, "ttt"});         // A6: the rightmost four
    // The record ends within the first field, so the first cell is padded with blanks and the
    // second is blank throughout.
    c.push_back({"(A4,A4)", {"AB"}, "tt"});
    // Aw, w > 4, reaching past the end of the record: the engine pads the record with blanks
    // first, gfortran takes only the characters the record has. No program reads such a field
    // into an item (ephem's A24 comes after its last item).
    c.push_back({"(A5)", {"AB"}, "t", Diff::Ours,
                 "A5 on a 2-character record: the rightmost four of 'AB   ' (gfortran: 'AB  ')",
                 {"t [B   ]"}});
    c.push_back({"(A2,A6)", {"XYABCDE"}, "tt", Diff::Ours,
                 "A6 on the 5 characters left: the rightmost four of 'ABCDE ' (gfortran: 'BCDE')",
                 {"t [XY  ]", "t [CDE ]"}});
    // ---- records ----
    c.push_back({"(I3/I3)", {" 12", " 34"}, "ii"});
    c.push_back({"(I3/I3)", {" 12"}, "ii"});  // end of file
    c.push_back({"(I3)", {}, "i"});           // empty file
    c.push_back({"(I3)", {" 1", " 2", " 3"}, "iii"});  // reversion: one record each
    // The slash after two items moves to record 2, and the return to the start of the format moves
    // on once more. The third item therefore comes from record 3 and is 5.
    c.push_back({"(2I3/)", {"  1  2", "  3  4", "  5  6"}, "iii"});
    // X skips columns on input whatever they hold, so the letters do no harm and the items are 12
    // and 34.
    c.push_back({"(1X,I2,2X,I2)", {"X12XX34"}, "ii"});
    // a sign without digits
    c.push_back({"(I5)", {"  -  "}, "i", Diff::Ours,
                 "a field of a sign alone has no digits: a Data format error (gfortran reads 0)", {"ERR"}});
    return c;
}

// ---- our side ----

struct Storage {  // items of one statement, at stable addresses
    std::vector<std::int16_t> h;
    std::vector<std::int32_t> i;
    std::vector<float> f;
    std::vector<double> d;
    std::vector<fmtio::TextCell> t;
    // Each vector reserves room for all the items of the statement, whatever their mix of kinds,
    // so none has to grow while the list is built. Growing would move the elements and leave the
    // addresses taken earlier dangling.
    explicit Storage(std::size_t n) {
        h.reserve(n);
        i.reserve(n);
        f.reserve(n);
        d.reserve(n);
        t.reserve(n);
    }
};

// Returns the records without their line ends. Text left over without CR LF is reported as a
// failure and ends the loop, since there is no next position to go on from.
std::vector<std::string> split_crlf(const std::string& bytes) {
    std::vector<std::string> recs;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t e = bytes.find("\r\n", at);
        if (e == std::string::npos) {
            ADD_FAILURE() << "record without CR LF: " << bytes.substr(at);
            break;
        }
        recs.push_back(bytes.substr(at, e - at));
        at = e + 2;
    }
    return recs;
}

std::vector<std::string> ours_write(const WriteCase& wc, const std::string& path) {
    // The storage must outlive the list that refers to it, so both are local and live until the
    // statement is done.
    Storage s(wc.items.size());
    fmtio::ItemList list;
    for (const V& v : wc.items) {
        switch (v.kind) {
            // emplace_back returns the new element, and that stored copy is what goes on the list,
            // not the temporary. Items join the list in the order of the case, although each kind
            // has its own vector.
            case 'h': list.add(s.h.emplace_back(static_cast<std::int16_t>(v.i))); break;
            case 'i': list.add(s.i.emplace_back(static_cast<std::int32_t>(v.i))); break;
            case 'f': list.add(s.f.emplace_back(static_cast<float>(v.r))); break;
            case 'd': list.add(s.d.emplace_back(v.r)); break;
            case 't': list.add(s.t.emplace_back(fmtio::TextCell::of(v.t))); break;
        }
    }
    fmtio::Format f(wc.format);
    // The main test calls this twice with the same path and expects equal records, so the second
    // run has to replace the file and not add to it.
    fmtio::open_unit(30, path);
    fmtio::write_items(30, f, list);
    fmtio::close_unit(30);
    return split_crlf(read_file(path));
}

// Capital letters with leading zeros up to the width, the same form as Z8.8 and Z16.16 in the
// Fortran program, so that the lines can be compared as text.
std::string hex(std::uint64_t v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(v));
    return buf;
}

std::vector<std::string> ours_read(const ReadCase& rc, const std::string& path) {
    Storage s(rc.kinds.size());
    fmtio::ItemList list;
    for (char k : rc.kinds) {
        switch (k) {
            // The starting values are those the Fortran program sets before each read, so an item
            // that a read leaves untouched looks the same on both sides.
            case 'h': list.add(s.h.emplace_back(std::int16_t{-7777})); break;
            case 'i': list.add(s.i.emplace_back(-7777)); break;
            case 'f': list.add(s.f.emplace_back(-7777.0f)); break;
            case 'd': list.add(s.d.emplace_back(-7777.0)); break;
            case 't': list.add(s.t.emplace_back(fmtio::TextCell::of("~~~~"))); break;
        }
    }
    std::vector<std::string> out;
    fmtio::Format f(rc.format);
    fmtio::open_unit(31, path);
    try {
        fmtio::read_items(31, f, list);
    } catch (const fmtio::IoError& e) {
        // The unit is closed on this path too, as the next case opens the same number. What was
        // read before the error is not reported, which matches the Fortran program's single line
        // for a failed read.
        fmtio::close_unit(31);
        return {e.kind() == fmtio::ErrorKind::EndOfFile ? "EOF" : "ERR"};
    }
    fmtio::close_unit(31);
    // One counter for each kind. Walking the kinds again in the order they were stored finds each
    // value in its vector and restores the order of the items.
    std::size_t ih = 0, ii = 0, iff = 0, id = 0, it = 0;
    for (char k : rc.kinds) {
        switch (k) {
            // 16-bit items carry the same letter i as 32-bit ones, because the Fortran program
            // prints both that way.
            case 'h': out.push_back("i " + std::to_string(s.h[ih++])); break;
            case 'i': out.push_back("i " + std::to_string(s.i[ii++])); break;
            // Comparing bit patterns shows a difference in the last bit or in the sign of zero,
            // which a printed decimal could hide.
            case 'f': out.push_back("f " + hex(std::bit_cast<std::uint32_t>(s.f[iff++]), 8)); break;
            case 'd': out.push_back("d " + hex(std::bit_cast<std::uint64_t>(s.d[id++]), 16)); break;
            case 't': out.push_back("t [" + std::string(s.t[it++].view()) + "]"); break;
        }
    }
    return out;
}

// ---- the Fortran side ----

std::string fortran_item(const V& v) {
    // Writes an item as a Fortran expression of the same type and value. The kind numbers 2, 4 and
    // 8 are sizes in bytes, matching the C++ types in Storage.
    switch (v.kind) {
        case 'h': return "int(" + std::to_string(v.i) + ",2)";
        // Fortran reads -2147483648 as a minus applied to 2147483648, which does not fit the type,
        // so the smallest value is built by a subtraction.
        case 'i': return v.i == INT32_MIN ? "(-2147483647-1)" : "int(" + std::to_string(v.i) + ",4)";
        // Reals are passed as bit patterns, so no decimal conversion by the compiler can alter
        // them. A pattern with the top bit set, as for each negative value, exceeds the signed
        // integer, and -fno-range-check is what lets it through.
        case 'f': return "transfer(int(z'" + hex(std::bit_cast<std::uint32_t>(static_cast<float>(v.r)), 8) + "',4),0.0_4)";
        case 'd': return "transfer(int(z'" + hex(std::bit_cast<std::uint64_t>(v.r), 16) + "',8),0.0_8)";
        default: {
            // Going through the cell first gives a literal with just the characters the engine
            // would hold, padding included.
            std::string s(fmtio::TextCell::of(v.t).view());
            std::string q;
            // Inside a Fortran literal an apostrophe is written twice.
            for (char ch : s) q += ch == '\'' ? std::string("''") : std::string(1, ch);
            return "'" + q + "'";
        }
    }
}

std::string fortran_program(const std::vector<WriteCase>& wcs, const std::vector<ReadCase>& rcs, const TempDir& dir) {
    std::ostringstream f;
    // The arrays serve the read cases, while written items stand in the statements as expressions.
    // A read case may therefore have at most 300 items of one kind.
    f << "program compare\n  implicit none\n"
         "  integer(2) :: h(300)\n  integer(4) :: i(300)\n  real(4) :: f(300)\n  real(8) :: d(300)\n"
         "  character(4) :: t(300)\n  integer :: ios\n"
         "  open(10, file='"
      << dir.file("fortran_out.txt") << "', status='replace', round='compatible')\n";
    for (std::size_t k = 0; k < wcs.size(); ++k) {
        // A marker line goes ahead of each case's records, and fortran_sections finds them by it.
        // The format stands between double quotes, so its own apostrophes need no change, but a
        // format containing a double quote would break the statement.
        f << "  write(10,'(A)') '@@@ W" << k << "'\n  write(10,\"" << wcs[k].format << "\")";
        for (std::size_t j = 0; j < wcs[k].items.size(); ++j) f << (j ? ", " : " ") << fortran_item(wcs[k].items[j]);
        f << "\n";
    }
    for (std::size_t k = 0; k < rcs.size(); ++k) {
        const ReadCase& rc = rcs[k];
        // Resets all the arrays before each read, so a case cannot show values left by the one
        // before.
        f << "  h = -7777\n  i = -7777\n  f = -7777.0\n  d = -7777.0d0\n  t = '~~~~'\n";
        f << "  open(11, file='" << dir.file("in_" + std::to_string(k) + ".txt") << "', status='old')\n";
        // With iostat an error or the end of the file sets ios and the program goes on. Without it
        // the first failing read would stop the run and lose the later cases.
        f << "  read(11,\"" << rc.format << "\", iostat=ios)";
        int nh = 0, ni = 0, nf = 0, nd = 0, nt = 0;
        // The print statements are collected while the list of variables is built, so both have
        // the same order. They are put out further down, in the branch for a read that succeeded.
        std::string prints;
        for (std::size_t j = 0; j < rc.kinds.size(); ++j) {
            std::string var;
            switch (rc.kinds[j]) {
                case 'h':
                    var = "h(" + std::to_string(++nh) + ")";
                    // I0 prints without padding, as std::to_string does on the other side.
                    prints += "    write(10,'(A,I0)') 'i ', " + var + "\n";
                    break;
                case 'i':
                    var = "i(" + std::to_string(++ni) + ")";
                    prints += "    write(10,'(A,I0)') 'i ', " + var + "\n";
                    break;
                case 'f':
                    var = "f(" + std::to_string(++nf) + ")";
                    prints += "    write(10,'(A,Z8.8)') 'f ', " + var + "\n";
                    break;
                case 'd':
                    var = "d(" + std::to_string(++nd) + ")";
                    prints += "    write(10,'(A,Z16.16)') 'd ', " + var + "\n";
                    break;
                case 't':
                    var = "t(" + std::to_string(++nt) + ")";
                    prints += "    write(10,'(3A)') 't [', " + var + ", ']'\n";
                    break;
            }
            f << (j ? ", " : " ") << var;
        }
        f << "\n  close(11)\n  write(10,'(A)') '@@@ R" << k << "'\n";
        // A positive ios is an error and a negative one the end of the file. These become the ERR
        // and EOF that ours_read returns.
        f << "  if (ios > 0) then\n    write(10,'(A)') 'ERR'\n  else if (ios < 0) then\n"
             "    write(10,'(A)') 'EOF'\n  else\n"
          << prints << "  end if\n";
    }
    // The last marker shows that the program got to its end. The test looks for it before
    // comparing anything.
    f << "  write(10,'(A)') '@@@ END'\n  close(10)\nend program compare\n";
    return f.str();
}

// The Fortran output, split into the records of each case by the marker lines.
std::map<std::string, std::vector<std::string>> fortran_sections(const std::string& text) {
    std::map<std::string, std::vector<std::string>> sections;
    std::istringstream in(text);
    std::string line, current;
    while (std::getline(in, line)) {
        // Only a line that begins with the marker counts. No record of a case may begin that way,
        // or it would be taken for the start of a new section.
        if (line.rfind("@@@ ", 0) == 0) {
            current = line.substr(4);
            // Naming the key is enough to create its entry, so a case without records, and the END
            // marker, are present with an empty list.
            sections[current];
        } else {
            sections[current].push_back(line);
        }
    }
    return sections;
}

// The brackets make blanks at the end of a record visible in a failure message.
std::string show(const std::vector<std::string>& recs) {
    std::string s;
    for (const auto& r : recs) s += "  [" + r + "]\n";
    return s;
}

class GfortranCompare : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine without gfortran
        // reports a skip and no failure.
        if (std::system("command -v gfortran >/dev/null 2>&1") != 0) GTEST_SKIP() << "gfortran is not on PATH";
    }
};

// Writes the input files, generates and runs one Fortran program for all cases, then runs the
// engine case by case. The input files come first because both sides read the same ones, and the
// Fortran program opens them as existing files.
TEST_F(GfortranCompare, WritesAndReadsAgree) {
    TempDir dir;
    const auto wcs = write_cases();
    const auto rcs = read_cases();
    for (std::size_t k = 0; k < rcs.size(); ++k) {
        std::string bytes;
        for (const auto& l : rcs[k].lines) bytes += l + "\n";
        write_file(dir.file("in_" + std::to_string(k) + ".txt"), bytes);
    }
    write_file(dir.file("compare.f90"), fortran_program(wcs, rcs, dir));
    // The steps are joined by &&, so a failure in either the build or the run gives a nonzero
    // status. Their messages go to log files, which the check below prints.
    const std::string build = "cd '" + dir.path().string() + "' && gfortran -ffree-line-length-none -fno-range-check "
                              "compare.f90 -o compare > build.log 2>&1 && ./compare > run.log 2>&1";
    ASSERT_EQ(std::system(build.c_str()), 0) << read_file(dir.file("build.log")) << read_file(dir.file("run.log"));
    auto sections = fortran_sections(read_file(dir.file("fortran_out.txt")));
    ASSERT_TRUE(sections.count("END")) << "the Fortran program did not finish";

    for (std::size_t k = 0; k < wcs.size(); ++k) {
        const WriteCase& wc = wcs[k];
        SCOPED_TRACE("write case " + std::to_string(k) + ": " + wc.format);
        const auto ours = ours_write(wc, dir.file("ours_" + std::to_string(k) + ".txt"));
        fmtio::use_output_plans(false);  // the interpreter alone must agree with the plans
        EXPECT_EQ(ours_write(wc, dir.file("ours_" + std::to_string(k) + ".txt")), ours);
        // The switch stays as set, so it is turned on again for the next case, whose first run is
        // meant to use the plans.
        fmtio::use_output_plans(true);
        // A case whose marker is absent gets an empty list here and then fails in the comparison
        // instead of being passed over.
        const auto& theirs = sections["W" + std::to_string(k)];
        switch (wc.diff) {
            case Diff::Same:
                EXPECT_EQ(ours, theirs) << "ours:\n" << show(ours) << "gfortran:\n" << show(theirs);
                break;
            case Diff::TrailingBlanks: {
                // The counts must match before the loop, which uses one index for both lists.
                ASSERT_EQ(ours.size(), theirs.size()) << wc.reason << "\nours:\n" << show(ours) << "gfortran:\n" << show(theirs);
                bool trailing_only = true;
                for (std::size_t r = 0; r < ours.size(); ++r) {
                    // Our record must begin with the whole of gfortran's and go on with blanks or
                    // nothing. With "   5   " against "   5" the first four characters agree and
                    // three blanks remain. A record shorter than gfortran's fails the first half.
                    trailing_only &= ours[r].compare(0, theirs[r].size(), theirs[r]) == 0 &&
                                     ours[r].find_first_not_of(' ', theirs[r].size()) == std::string::npos;
                }
                EXPECT_TRUE(trailing_only) << wc.reason << "\nours:\n" << show(ours) << "gfortran:\n" << show(theirs);
                // Keeps the list of differences true: once both sides agree, the mark is no longer
                // justified and the case should become Same.
                EXPECT_NE(ours, theirs) << "listed as differing but gfortran agrees: " << wc.reason;
                break;
            }
            case Diff::Ours:
                EXPECT_EQ(ours, wc.ours) << wc.reason << "\nours:\n" << show(ours);
                EXPECT_NE(ours, theirs) << "listed as differing but gfortran agrees: " << wc.reason;
                break;
        }
    }
    for (std::size_t k = 0; k < rcs.size(); ++k) {
        const ReadCase& rc = rcs[k];
        SCOPED_TRACE("read case " + std::to_string(k) + ": " + rc.format + " on [" +
                     (rc.lines.empty() ? std::string() : rc.lines[0]) + "]");
        const auto ours = ours_read(rc, dir.file("in_" + std::to_string(k) + ".txt"));
        const auto& theirs = sections["R" + std::to_string(k)];
        // Reads know two outcomes only. A value other than Same is judged against the expected
        // lines of the case, so TrailingBlanks has no meaning of its own here.
        if (rc.diff == Diff::Same) {
            EXPECT_EQ(ours, theirs) << "ours:\n" << show(ours) << "gfortran:\n" << show(theirs);
        } else {
            EXPECT_EQ(ours, rc.ours) << rc.reason << "\nours:\n" << show(ours);
            EXPECT_NE(ours, theirs) << "listed as differing but gfortran agrees: " << rc.reason;
        }
    }
}

// Every format text the programs keep is among the write cases, so that each is compared
// with gfortran.
TEST(GfortranCases, CoverEveryProgramFormat) {
    // Needs no compiler, so it runs even where the comparison is skipped. A format added to the
    // programs' table without a write case fails here, and the match is on the exact text.
    const auto wcs = write_cases();
    for (const auto& f : kProgramFormats) {
        bool covered = false;
        for (const WriteCase& wc : wcs) covered = covered || wc.format == f.text;
        EXPECT_TRUE(covered) << f.where << " has no write case: " << f.text;
    }
}

}  // namespace
