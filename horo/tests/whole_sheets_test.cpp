// Whole sheets: runs the real horo on typed input (the operator's lines, one or more
// persons, the paper-alignment answers included) with the printer on a file in a fresh
// temporary directory, and compares the printed sheets byte for byte with the approved
// files (tests/approved.h; SUITE_REGENERATE=1 rewrites them for review). First sheets:
// sheet1/inputs and the shipped examples; second sheets: sheet2/cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "fmtio/fmtio.h"
#include "tests/approved.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the program once for each row of a table and holds the result to that row. The input file
// goes to a process in its own temporary directory; then the exit status, the error text, the
// prompts on the screen and the charts on paper are checked, and the printed bytes come last.
// Those first checks need no approved file, so they still say something when approved files are
// rewritten. The row is the test parameter, so a new row is a new test, named after its approved
// file.
struct Case {
    const char* input;     // from the top of the tree
    const char* approved;  // from horo/tests
    int exit_status;
    int second_sheets;      // SARVASHTAGA charts printed
    int alignment_prompts;  // on the screen: one per sheet header, one per second sheet
    const char* what;
};

// GoogleTest finds this by argument-dependent lookup when it describes a parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.approved;
}

// The two counts belong together: the three_people row of sheet2 has three first sheets and two
// second ones, so 3 + 2 = 5 prompts. Where the input ends early there are 2 prompts but 0 charts,
// because the prompt is shown before the key is read.
const Case kCases[] = {
    {"horo/tests/sheet1/inputs/moon_zero_80.txt", "sheet1/approved/moon_zero_80.prn", 0, 0, 1,
     "80 columns; Moon at the start of Aswini; outer bodies retrograde but not shown"},
    {"horo/tests/sheet1/inputs/moon_120_132.txt", "sheet1/approved/moon_120_132.prn", 0, 0, 1,
     "132 columns; Moon at the end of Aslesha; no retrograde planet"},
    {"horo/tests/sheet1/inputs/moon_aswini_end_80_outer.txt",
     "sheet1/approved/moon_aswini_end_80_outer.prn", 0, 0, 1,
     "80 columns with the outer bodies; a birth dasa with no time left"},
    {"horo/tests/sheet1/inputs/retrograde_132_outer.txt",
     "sheet1/approved/retrograde_132_outer.prn", 0, 0, 1,
     "seven retrograde planets: the retrograde line's continuation record"},
    {"horo/tests/sheet1/inputs/two_persons.txt", "sheet1/approved/two_persons.prn", 0, 0, 2,
     "the second person shows nothing of the first"},
    {"examples/one_person.txt", "sheet1/approved/example_one_person.prn", 0, 0, 1,
     "the shipped example"},
    {"examples/three_people.txt", "sheet1/approved/example_three_people.prn", 0, 0, 3,
     "dasas in three centuries"},
    {"examples/nazhi_new_year.txt", "sheet1/approved/example_nazhi_new_year.prn", 0, 0, 1,
     "a nazhi time that moves the birth into the new year"},
    {"examples/rejected_then_good.txt", "sheet1/approved/example_rejected_then_good.prn", 0, 0, 1,
     "the DATA ERRORS report before the sheet"},
    {"horo/tests/sheet2/cases/madras_1947.in", "sheet2/approved/madras_1947.prn", 0, 1, 2,
     "one person, report option 3, outer bodies shown"},
    {"horo/tests/sheet2/cases/three_people.in", "sheet2/approved/three_people.prn", 0, 2, 5,
     "options 9 (outer bodies hidden, linear ayanamsa), 2 (first sheet only) and 4"},
    {"horo/tests/sheet2/cases/nazhi_southwest.in", "sheet2/approved/nazhi_southwest.prn", 0, 1, 2,
     "nazhi time, southern and western coordinates, option 5"},
    {"horo/tests/sheet2/cases/data_error_first.in", "sheet2/approved/data_error_first.prn", 0, 1, 2,
     "a rejected date (31 February), then the accepted person"},
    {"horo/tests/sheet2/cases/input_ends_at_second_sheet.in",
     "sheet2/approved/input_ends_at_second_sheet.prn", fmtio::kExitIoError, 0, 2,
     "input ends at the second sheet's alignment prompt: the first sheet is complete, then "
     "the end-of-file stop"},
};

// The search resumes one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa". An empty `what` would match at each position, size + 1 times.
int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class WholeSheets : public testing::TestWithParam<Case> {};

TEST_P(WholeSheets, MatchApproved) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    suite_test::TempDir dir("sheets");
    // The printer name is relative but is read back from `dir`, so the program has to run with
    // `dir` as its current directory. Locale and time zone are fixed to keep the bytes independent
    // of the machine's settings.
    const suite_test::ProgramRun r =
        suite_test::run_program(dir.path(), HORO_BINARY, fs::path(SOURCE_DIR) / c.input,
                                "LC_ALL=C TZ=UTC HORO_PRINTER=printer.prn");
    EXPECT_EQ(r.status, c.exit_status) << r.err;
    const std::string printed = suite_test::read_file(dir.path() / "printer.prn");
    if (c.exit_status == 0) {
        // A rejected person: one line naming the field on standard error, nothing else.
        EXPECT_EQ(count_of(r.err, "\n"), count_of(printed, "DATA ERRORS"));
        // The lines must all be one of these two messages, or the sums differ: one rejected 31
        // February gives 1 = 1 + 0, a run without rejections 0 = 0 + 0.
        EXPECT_EQ(count_of(r.err, "\n"), count_of(r.err, "horo: date: 31 is not a day of February") +
                                             count_of(r.err, "horo: date: 29 is not a day of February"))
            << r.err;
    } else
        EXPECT_NE(r.err.find("End of file"), std::string::npos) << r.err;
    EXPECT_EQ(count_of(r.out, "ALIGN THE TOP OF THE PAGE WITH THE PRINT HEAD & PRESS ANY KEY"),
              c.alignment_prompts);
    EXPECT_EQ(count_of(printed, "SARVASHTAGA VARGA CHART :"), c.second_sheets);
    EXPECT_TRUE(
        suite_test::matches_approved(printed, fs::path(SOURCE_DIR) / "horo/tests" / c.approved));
}

INSTANTIATE_TEST_SUITE_P(Inputs, WholeSheets, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest needs unique names of letters, digits and underscores,
                             // so the file stems must keep to these:
                             // sheet2/approved/madras_1947.prn becomes second_madras_1947.
                             std::string name = fs::path(info.param.approved).stem().string();
                             if (std::string(info.param.approved).rfind("sheet2", 0) == 0)
                                 name = "second_" + name;
                             return name;
                         });

}  // namespace
