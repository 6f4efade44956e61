// The command lines of ephem and mkxyz1, on the real programs in a temporary directory:
// --help and --version, refusals (with the reason, the usage, status 2 and nothing
// written), mkxyz1's forms of the instant and its span of years.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ephem/tests/run.h"

namespace {

using ephem_test::records;
using ephem_test::run_in;
using ephem_test::RunResult;
using suite_test::read_file;
using suite_test::write_file;
using suite_test::TempDir;

// Each test pastes a program's path in front of an argument string to form one command line, so
// the paths are quoted once here and the cases need to quote only their own arguments.
const std::string kEphem = suite_test::quoted(EPHEM_BIN);
const std::string kMkxyz1 = suite_test::quoted(MKXYZ1_BIN);
const std::string kVersion = SUITE_VERSION;
// Not a valid result record on purpose: any run that writes XYZ2.DAT changes these bytes, so
// comparing the whole content is enough to prove the file was left alone.
const std::string kEarlier = "an earlier XYZ2.DAT\r\n";

// Counts the directory's entries without descending into subdirectories; the empty braces become
// the end iterator. A temporary file left behind raises the count even when the known files are
// unchanged.
std::size_t files_in(const TempDir& dir) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

// Both files are planted first, with a valid XYZ1.DAT, so a program that answered the option and
// then carried on with its work would have something to overwrite: ephem the XYZ2.DAT, mkxyz1 the
// XYZ1.DAT.
TEST(CommandLine, HelpAndVersionAnswerAndWriteNothing) {
    struct Case {
        const std::string* program;
        const char* args;
        std::string out_start;  // standard output begins so
        // The version line is compared in full, but a help text only by its opening, so the rest
        // of the help can be reworded without touching this test.
        bool whole;             // and is only that
    } cases[] = {
        {&kEphem, "--help", "usage: ephem [--json FILE] [--table]\n", false},
        {&kEphem, "--version", "ephem " + kVersion + "\n", true},
        {&kMkxyz1, "--help", "usage: mkxyz1 [--ist]", false},
        {&kMkxyz1, "-h", "usage: mkxyz1 [--ist]", false},
        {&kMkxyz1, "--version", "mkxyz1 " + kVersion + "\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.program + " " + c.args);
        TempDir dir;
        write_file(dir / "XYZ1.DAT", read_file(EXAMPLE_XYZ1));
        write_file(dir / "XYZ2.DAT", kEarlier);
        const RunResult r = run_in(dir, *c.program + " " + c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        if (c.whole) {
            EXPECT_EQ(r.out, c.out_start);
        } else {
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means "begins with"; the same idiom serves the other tests here.
            EXPECT_EQ(r.out.rfind(c.out_start, 0), 0u) << r.out;
        }
        EXPECT_EQ(read_file(dir / "XYZ1.DAT"), read_file(EXAMPLE_XYZ1));
        EXPECT_EQ(read_file(dir / "XYZ2.DAT"), kEarlier);
        EXPECT_EQ(files_in(dir), 2u);
    }
}

// Anything else is refused: the reason and the usage on standard error, status 2, and no
// file written or changed (an ephem that ignored its arguments would overwrite XYZ2.DAT).
TEST(CommandLine, EphemRefusesWhatItDoesNotKnow) {
    // The reason is matched as a prefix right after "ephem: ". The cases also fix some less
    // obvious rules: an option following --json is not taken as its FILE, both spellings of --json
    // count towards "given twice", and ./XYZ1.DAT is recognised as the program's own record
    // despite the different spelling.
    struct Case {
        const char* args;
        const char* why;
    } cases[] = {
        {"-h foo bar", "unknown option '-h'"},
        {"-h", "unknown option '-h'"},
        {"foo", "unexpected argument 'foo'"},
        {"--help --version", "--help stands alone"},
        {"--table --version", "--version stands alone"},
        {"--HELP", "unknown option '--HELP'"},
        {"--json", "--json needs a FILE"},
        {"--json=", "--json needs a FILE"},
        {"--json --table", "--json needs a FILE, not '--table'"},
        {"--json a.json --json=b.json", "--json given twice"},
        {"--table --table", "--table given twice"},
        {"--json - --table", "--json - and --table would both write to standard output"},
        {"--json XYZ2.DAT", "--json XYZ2.DAT would overwrite ephem's own record"},
        {"--json ./XYZ1.DAT", "--json ./XYZ1.DAT would overwrite ephem's own record"},
        {"--tables", "unknown option '--tables'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        TempDir dir;
        write_file(dir / "XYZ1.DAT", read_file(EXAMPLE_XYZ1));
        write_file(dir / "XYZ2.DAT", kEarlier);
        const RunResult r = run_in(dir, kEphem + " " + c.args);
        // Status 2 is also what ephem returns after an input/output error, so the status alone
        // does not prove a refusal; the reason and the usage text checked below do.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(std::string("ephem: ") + c.why, 0), 0u) << r.err;
        // The leading line feed requires the usage to start on a line of its own after the reason.
        EXPECT_NE(r.err.find("\nusage: ephem [--json FILE] [--table]\n"), std::string::npos);
        EXPECT_EQ(read_file(dir / "XYZ2.DAT"), kEarlier);
        EXPECT_EQ(files_in(dir), 2u);
    }
}

// The shell splits the arguments, so a date and a time separated by a blank arrive as two
// instants, and --lon takes a following instant as its value. The span of years is judged in
// universal time: 1600-01-01T02:00 IST less 5 h 30 min is 1599-12-31T20:30, hence refused although
// its own year reads 1600.
TEST(CommandLine, Mkxyz1RefusesWithTheReason) {
    struct Case {
        const char* args;
        const char* why;
    } cases[] = {
        {"", "no instant given"},
        {"1947-02-30", "1947-02-30: February 1947 has 28 days"},
        {"1947-02-29T00:00", "1947-02-29T00:00: February 1947 has 28 days"},
        {"1900-02-29T00:00", "1900-02-29T00:00: February 1900 has 28 days"},
        {"1947-04-31T00:00Z", "1947-04-31T00:00: April 1947 has 30 days"},
        {"1947-13-01", "1947-13-01: there is no month 13"},
        {"1947-00-01", "1947-00-01: there is no month 0"},
        {"1947-08-00", "1947-08-00: there is no day 0"},
        {"1947-08-15T24:00", "1947-08-15T24:00: hour 24 is beyond 23"},
        {"1947-08-15T12:60", "1947-08-15T12:60: minute 60 is beyond 59"},
        {"1947-08-15T12:00:60", "1947-08-15T12:00:60: second 60 is beyond 59"},
        {"1947-8-15T00:00", "1947-8-15T00:00: not an instant; give YYYY-MM-DD"},
        {"1947-08-15T00", "1947-08-15T00: not an instant"},
        {"1947-08-15 00:00", "more than one instant given"},
        {"1947-08-15ZZ", "1947-08-15ZZ: not an instant"},
        {"1500-01-01T00:00", "1500-01-01T00:00: the year 1500 is outside 1600-2400"},
        {"1599-12-31T23:59Z", "1599-12-31T23:59: the year 1599 is outside 1600-2400"},
        {"2401-01-01", "2401-01-01: the year 2401 is outside 1600-2400"},
        {"--ist 1600-01-01T02:00",
         "1600-01-01T02:00 IST: in universal time 1599-12-31T20:30, outside the years 1600-2400"},
        {"--ist 1947-08-15T05:30Z", "1947-08-15T05:30Z: Z marks universal time, but --ist"},
        {"--ist=yes 1947-08-15", "--ist takes no value"},
        {"--lat 90 1947-08-15T00:00", "bad latitude '90'"},
        {"--lat=90 1947-08-15T00:00", "bad latitude '90'"},
        {"--lat 12x 1947-08-15T00:00", "bad latitude '12x'"},
        {"--lon 180.5 1947-08-15T00:00", "bad longitude '180.5'"},
        {"--lon 1947-08-15T00:00", "bad longitude '1947-08-15T00:00'"},
        {"1947-08-15T00:00 --lon", "--lon needs a value"},
        {"--lon= 1947-08-15T00:00", "--lon needs a value"},
        {"--lat nan 1947-08-15T00:00", "bad latitude 'nan'"},
        {"--utc 1947-08-15T00:00", "unknown option '--utc'"},
        {"--help 1947-08-15", "--help stands alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The directory starts empty, so an XYZ1.DAT found afterwards can only have come from the
        // refused run.
        TempDir dir;
        const RunResult r = run_in(dir, kMkxyz1 + " " + c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind(std::string("mkxyz1: ") + c.why, 0), 0u) << r.err;
        EXPECT_NE(r.err.find("\nusage: mkxyz1"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "XYZ1.DAT"));
    }
}

// The other forms of the instant and of the options write the very record of the form that
// was always taken; only line 51 holds the instant as given.
TEST(CommandLine, Mkxyz1FormsOfTheSameInstant) {
    struct Case {
        const char* args;
        const char* same_as;
        bool same_label;
    } cases[] = {
        {"1947-08-15", "1947-08-15T00:00", false},
        {"1947-08-15T00:00Z", "1947-08-15T00:00", true},
        {"1947-08-15T00:00:00Z", "1947-08-15T00:00:00", true},
        {"--lat=13.08 --lon=80.27 1947-08-15T06:10", "--lat 13.08 --lon 80.27 1947-08-15T06:10",
         true},
        {"--ist 1600-01-01T05:30", "1600-01-01T00:00", false},  // the first instant of 1600
        {"--ist 2401-01-01T05:29", "2400-12-31T23:59", false},  // the last minute of 2400
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Both runs write a file named XYZ1.DAT, so each needs its own directory.
        TempDir a, b;
        const RunResult ra = run_in(a, kMkxyz1 + " " + c.args);
        ASSERT_EQ(ra.status, 0) << ra.err;
        ASSERT_EQ(run_in(b, kMkxyz1 + " " + c.same_as).status, 0);
        const auto got = records(read_file(a / "XYZ1.DAT")), want = records(read_file(b / "XYZ1.DAT"));
        // Fatal rather than an expectation, because the checks below index up to the 51st record.
        ASSERT_EQ(got.size(), 51u);
        for (int n = 1; n <= 50; ++n) {
            if (n != 9) {
                EXPECT_EQ(got[n - 1], want[n - 1]) << "line " << n;
            }
        }
        if (c.same_label) {
            EXPECT_EQ(got[50], want[50]);
        }
    }
    TempDir dir;
    ASSERT_EQ(run_in(dir, kMkxyz1 + " 1947-08-15").status, 0);
    // One blank for carriage control, then a field of 24 characters: 13 of text and 11 blanks of
    // padding. A date alone is labelled without a time, though its other lines are those of 00:00.
    EXPECT_EQ(records(read_file(dir / "XYZ1.DAT"))[50], " 1947-08-15 UT           ");
}

}  // namespace
