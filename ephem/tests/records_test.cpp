// End to end: mkxyz1 writes XYZ1.DAT, ephem reads it and writes XYZ2.DAT, in a temporary
// directory.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tolerances.h"
#include "ephem/tests/run.h"

namespace {

using ephem_test::records;
using ephem_test::run_in;
using ephem_test::RunResult;
using suite_test::read_file;
using suite_test::write_file;
using suite_test::TempDir;

const std::string kEphem = suite_test::quoted(EPHEM_BIN);
const std::string kMkxyz1 = suite_test::quoted(MKXYZ1_BIN);

bool is_digits(const std::string& s, std::size_t from, std::size_t n) {
    if (from + n > s.size()) return false;
    for (std::size_t i = from; i < from + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// " 0.dddddddddddddddD+ee" or " -.ddddddddddddddddD-ee": one blank and 22 columns.
bool is_d22_16(const std::string& s) {
    return s.size() == 23 && s[0] == ' ' &&
           (s.compare(1, 2, "0.") == 0 || s.compare(1, 2, "-.") == 0) && is_digits(s, 3, 16) &&
           s[19] == 'D' && (s[20] == '+' || s[20] == '-') && is_digits(s, 21, 2);
}

// Seven " 0.000" or " 1.000".
bool is_flags(const std::string& s) {
    if (s.size() != 42) return false;
    for (std::size_t i = 0; i < 42; i += 6)
        if (s.compare(i, 6, " 0.000") != 0 && s.compare(i, 6, " 1.000") != 0) return false;
    return true;
}

class Records : public ::testing::Test {
protected:
    // XYZ1.DAT for 1947-08-15 00:00 UT at Madras, and ephem's XYZ2.DAT from it.
    void SetUp() override {
        ASSERT_EQ(run_in(dir, kMkxyz1 + " --lat 13.08 --lon 80.27 1947-08-15T00:00").status, 0);
        input = records(read_file(dir / "XYZ1.DAT"));
        ASSERT_EQ(input.size(), 51u);
        const RunResult r = run_in(dir, kEphem);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out + r.err, "");  // silent when all goes well
        baseline = read_file(dir / "XYZ2.DAT");
    }
    // Runs ephem on the given input lines; the result file, or "" when none was written.
    RunResult ephem_on(const std::vector<std::string>& lines) {
        std::filesystem::remove(dir / "XYZ2.DAT");
        write_file(dir / "XYZ1.DAT", ephem_test::join_crlf(lines));
        return run_in(dir, kEphem);
    }
    TempDir dir;
    std::vector<std::string> input;
    std::string baseline;
};

TEST_F(Records, InputHasEveryRealWithItsPointAndCrLf) {
    bool crlf = false;
    const auto lines = records(read_file(dir / "XYZ1.DAT"), &crlf);
    EXPECT_TRUE(crlf);
    EXPECT_EQ(lines[0], " 6");  // Friday
    EXPECT_EQ(lines[1], " 15");
    EXPECT_EQ(lines[3], " 1947");
    for (int n = 7; n <= 50; ++n) {
        SCOPED_TRACE("line " + std::to_string(n));
        EXPECT_EQ(lines[n - 1].size(), n <= 16 ? 17u : 29u);
        EXPECT_NE(lines[n - 1].find('.'), std::string::npos);
    }
    EXPECT_EQ(lines[20], "       0.4761806981519507D+00");  // T
    EXPECT_EQ(lines[23], "       0.1296000000000000D+07");
    EXPECT_EQ(lines[50], " 1947-08-15T00:00 UT     ");
}

// 59 records: 58 reals in D22.16 (a minus sign inside the 22 columns) and the seven flags
// sharing the last record.
TEST_F(Records, ResultHas59Records) {
    bool crlf = false;
    const auto lines = records(baseline, &crlf);
    EXPECT_TRUE(crlf);
    ASSERT_EQ(lines.size(), 59u);
    int negatives = 0;
    for (int n = 1; n <= 58; ++n) {
        SCOPED_TRACE("line " + std::to_string(n) + ": " + lines[n - 1]);
        EXPECT_TRUE(is_d22_16(lines[n - 1]));
        negatives += lines[n - 1][1] == '-';
    }
    EXPECT_GT(negatives, 0);
    EXPECT_TRUE(is_flags(lines[58])) << lines[58];
    // A negative latitude: two weeks later the Moon is south of the ecliptic.
    TempDir later;
    ASSERT_EQ(run_in(later, kMkxyz1 + " 1947-08-29T00:00").status, 0);
    ASSERT_EQ(run_in(later, kEphem).status, 0);
    const auto south = records(read_file(later / "XYZ2.DAT"));
    ASSERT_EQ(south.size(), 59u);
    EXPECT_TRUE(is_d22_16(south[1]) && south[1].compare(0, 3, " -.") == 0) << south[1];
    // The ascendant passes through as 3600 times the 32-bit input value, exactly.
    EXPECT_EQ(ephem_test::real_of(lines[2]), 3600 * ephem_test::real_of(input[13]));
}

TEST_F(Records, NameLineIsPresentButNeverRead) {
    for (const std::string& name :
         {std::string(""), std::string(" "), std::string(200, 'x'),
          std::string(" 12345678901234567890123"), std::string(" 1.5.x")}) {
        SCOPED_TRACE("line 51 '" + name + "'");
        auto lines = input;
        lines[50] = name;
        const RunResult r = ephem_on(lines);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(read_file(dir / "XYZ2.DAT"), baseline);
    }
}

TEST_F(Records, AcceptsEveryRealFormInItsField) {
    auto lines = input;
    lines[23] = " 1296000";               // no point, no exponent
    lines[36] = "  1.012882322479161E0";  // E instead of D
    lines[13] = "   54.90625";            // a point overrides d
    const RunResult r = ephem_on(lines);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto got = records(read_file(dir / "XYZ2.DAT"));
    ASSERT_EQ(got.size(), 59u);
    EXPECT_EQ(ephem_test::real_of(got[2]), 3600 * 54.90625);
}

// Input errors stop ephem with the engine's report; no XYZ2.DAT is written, and an earlier
// one survives.
TEST_F(Records, InputErrorsLeaveAnEarlierResultIntact) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool remove_input;
    };
    auto no_name = input;
    no_name.pop_back();
    auto bad_field = input;
    bad_field[36] = " 1.0x";
    auto short_file = input;
    short_file.resize(30);
    const Case cases[] = {{"line 51 missing", no_name, false},
                          {"unconvertible field", bad_field, false},
                          {"file ends at line 30", short_file, false},
                          {"no XYZ1.DAT", {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(dir / "XYZ2.DAT", "earlier result\r\n");
        write_file(dir / "XYZ1.DAT", ephem_test::join_crlf(c.lines));
        if (c.remove_input) std::filesystem::remove(dir / "XYZ1.DAT");
        const RunResult r = run_in(dir, kEphem);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("Error"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("XYZ1.DAT"), std::string::npos) << r.err;
        EXPECT_EQ(read_file(dir / "XYZ2.DAT"), "earlier result\r\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}),
                  c.remove_input ? 1 : 2);
    }
}

// Nonsense constants stop ephem with a report naming the fault, status 3, nothing written.
TEST_F(Records, ArithmeticFaultsAreReported) {
    struct Case {
        int line;
        const char* value;
        const char* fault;
    } cases[] = {{24, " 0.0", "division by zero"}, {21, " 1.0D300", "overflow in cubic"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + " = " + c.value);
        auto lines = input;
        lines[c.line - 1] = c.value;
        write_file(dir / "XYZ2.DAT", "earlier result\r\n");
        write_file(dir / "XYZ1.DAT", ephem_test::join_crlf(lines));
        const RunResult r = run_in(dir, kEphem);
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find(std::string("? Error: Arithmetic fault: ") + c.fault),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(read_file(dir / "XYZ2.DAT"), "earlier result\r\n");
    }
}

// The shipped example is a valid input, and mkxyz1 still writes it (to the digit or nearly:
// another C library may round a last digit differently).
TEST(Example, ShippedInputRunsAndIsWhatMkxyz1Writes) {
    TempDir dir, fresh;
    write_file(dir / "XYZ1.DAT", read_file(EXAMPLE_XYZ1));
    const RunResult r = run_in(dir, kEphem);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(records(read_file(dir / "XYZ2.DAT")).size(), 59u);
    ASSERT_EQ(run_in(fresh, kMkxyz1 + " --ist --lat 28.61 --lon 77.21 1947-08-15T00:00").status, 0);
    const auto want = records(read_file(EXAMPLE_XYZ1)), got = records(read_file(fresh / "XYZ1.DAT"));
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t n = 0; n < got.size(); ++n) {
        if (n >= 6 && n < 50) {
            EXPECT_NEAR(
                ephem_test::real_of(got[n]), ephem_test::real_of(want[n]),
                tol::ephem::kLibraryLastDigitRelative * std::fabs(ephem_test::real_of(want[n])))
                << "line " << n + 1;
        } else {
            EXPECT_EQ(got[n], want[n]) << "line " << n + 1;
        }
    }
}

// Indian Standard Time is UT + 5h30m: the record is that of the universal instant, across
// the change of date too.
TEST(Mkxyz1, IstIsConvertedToUniversalTime) {
    struct Case {
        const char* ist;
        const char* ut;
    } cases[] = {{"1947-08-15T05:30", "1947-08-15T00:00"},
                 {"2000-03-01T02:00", "2000-02-29T20:30"},
                 {"1901-01-01T05:29", "1900-12-31T23:59"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ist);
        TempDir a, b;
        ASSERT_EQ(run_in(a, kMkxyz1 + " --ist " + c.ist).status, 0);
        ASSERT_EQ(run_in(b, kMkxyz1 + " " + c.ut).status, 0);
        const auto ist = records(read_file(a / "XYZ1.DAT")), ut = records(read_file(b / "XYZ1.DAT"));
        for (int n = 1; n <= 50; ++n)
            if (n != 9) {
                EXPECT_EQ(ist[n - 1], ut[n - 1]) << "line " << n;
            }
        EXPECT_EQ(ephem_test::real_of(ist[8]), 5.5);  // the zone
        EXPECT_EQ(ist[50].substr(0, 21), std::string(" ") + c.ist + " IST");
    }
}

}  // namespace
