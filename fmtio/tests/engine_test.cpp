// The engine in process: format texts, fields and statements whose results this engine
// fixes itself (the comparison with gfortran covers the rest), and its errors.
#include "fmtio/fast_edit.h"
#include "fmtio/fmtio.h"
#include "fmtio/program.h"
#include "fmtio/tests/program_formats.h"
#include "tests/files.h"
#include "tests/temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using fmtio::ErrorKind;
using fmtio::Format;
using fmtio::IoError;
using suite_test::read_file;
using suite_test::write_file;
using suite_test::TempDir;

// Parsing happens in the Format constructor, so building the object is the whole check. The trace
// names the place the text comes from, which tells failures in the loop apart.
TEST(FormatText, EveryProgramFormatParses) {
    for (const fmtio_test::NamedFormat& f : fmtio_test::kProgramFormats) {
        SCOPED_TRACE(f.where);
        EXPECT_NO_THROW(Format parsed(f.text)) << f.text;
    }
}

// A bad text is refused when the Format is built, with std::invalid_argument and not IoError, so
// it shows before a unit is touched. The texts cover missing or unbalanced parentheses, missing or
// zero widths, stray commas, unclosed or empty literals, a Hollerith count longer than its text,
// and repeats or nesting beyond the limits.
TEST(FormatText, MalformedTextsAreRejected) {
    const char* const bad[] = {
        "",        "I3",       "(I3",      "(I0)",    "(Q3)",   "(F8)",      "(F8.)",     "(3'A')",
        "(,I3)",   "(I3,,I3)", "(I3,)",    "(0X)",    "(E10.0)", "(I3) X",   "('OPEN)",   "(5HABC)",
        "(0(I3))", "(I3))",    "(2000X)",  "(((((((((((((((((I1)))))))))))))))))",
        "(1X,2())", "('')",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Format f(text), std::invalid_argument);
    }
}

// One statement written to a disk unit: the records it produced.
class Engine : public ::testing::Test {
protected:
    // Holds the files of one test. The counter gives each call of write or input a new name, so no
    // call can find records left by an earlier one.
    TempDir dir;
    int serial = 0;

    // Runs one write statement on a file of its own and returns its records without their line
    // ends. The unit is closed before the file is read, so that the bytes are complete by then.
    // The split relies on CR LF after each record, the last one included.
    template <class... Args>
    std::vector<std::string> write(const char* format, const Args&... args) {
        const std::string path = dir.file("w" + std::to_string(serial++));
        fmtio::open_unit(40, path);
        fmtio::write_record(40, Format(format), args...);
        fmtio::close_unit(40);
        std::vector<std::string> recs;
        const std::string bytes = read_file(path);
        for (std::size_t at = 0; at < bytes.size();) {
            std::size_t e = bytes.find("\r\n", at);
            recs.push_back(bytes.substr(at, e - at));
            at = e + 2;
        }
        return recs;
    }
    // A file to read from unit 41.
    void input(const std::string& bytes) {
        // InputFields and Errors call this again while unit 41 still holds the former file, so a
        // second open on the same number has to switch to the new file.
        const std::string path = dir.file("r" + std::to_string(serial++));
        write_file(path, bytes);
        fmtio::open_unit(41, path);
    }
    // Units are known by number throughout the process. Those a test leaves open, or that an
    // exception kept from being closed, are dropped here so that the next test starts without
    // them.
    void TearDown() override { fmtio::abandon_units(); }
};

using Records = std::vector<std::string>;

TEST_F(Engine, FieldsAsTheProgramsPrintThem) {
    // 123 needs three columns and I2 has two, so the whole field becomes asterisks and no digit is
    // cut off.
    EXPECT_EQ(write("(I2)", std::int32_t{123}), Records{"**"});
    EXPECT_EQ(write("(I3)", std::int32_t{-5}), Records{" -5"});
    EXPECT_EQ(write("(F8.3)", 12.3456f), Records{"  12.346"});
    EXPECT_EQ(write("(F8.3,F6.1)", -0.0001f, -0.04), Records{"   0.000   0.0"});  // no minus on zero
    EXPECT_EQ(write("(F5.3)", 1.0f), Records{"1.000"});
    EXPECT_EQ(write("(F4.3)", 0.5f), Records{".500"});  // no room for the optional zero
    // The mantissa is below one: 1296000 is 0.1296 times ten to the 7th. Zero, point, 16 digits
    // and the four characters of D+07 make exactly 22 columns.
    EXPECT_EQ(write("(D22.16)", 1296000.0), Records{"0.1296000000000000D+07"});
    // Aw narrower than the cell takes its left characters, SU from SURY. Aw wider than the cell
    // puts blanks in front, so A5 gives one blank and ABCD.
    EXPECT_EQ(write("(1X,3A2,A5)", fmtio::TextCell::of("SURY"), fmtio::TextCell::of("A"),
                    fmtio::TextCell::of("ABCD"), fmtio::TextCell::of("ABCD")),
              Records{" SUA AB ABCD"});
}

TEST_F(Engine, BlanksOfXAreWrittenEvenAtTheEndOfARecord) {
    EXPECT_EQ(write("(1X)"), Records{" "});
    EXPECT_EQ(write("(1X,I3,3X)", std::int32_t{5}), Records{"   5   "});
    EXPECT_EQ(write("(1X,I3,3X)"), Records{" "});  // stops at I3, the 1X before it done
    // Each frame is 41 characters and three blanks. Three frames after the leading blank make a
    // record of 133 characters, the last three of them blanks that must stay.
    EXPECT_EQ(write("(1X,3('+',4('---------+'),3X))"),
              Records{" +---------+---------+---------+---------+   +---------+---------+---------+---------+   "
                      "+---------+---------+---------+---------+   "});
}

TEST_F(Engine, RecordsOfSlashesReversionAndInsignificantBlanks) {
    EXPECT_EQ(write("()"), Records{""});
    // Each slash ends a record and the end of the statement ends one more, so two slashes give
    // three empty records.
    EXPECT_EQ(write("(//)"), (Records{"", "", ""}));
    // Blanks between descriptors mean nothing, while those inside quotes are data. The third item
    // starts a new record at the group, so the 1X is not repeated, and output stops at the second
    // I2 for want of an item.
    EXPECT_EQ(write("( 1 X , 2 ( I 2 , ' A B ' ) )", std::int32_t{1}, std::int32_t{2}, std::int32_t{3}),
              (Records{"  1 A B  2 A B ", " 3 A B "}));  // reversion to the group, its count included
    // A Hollerith text is taken by its count, so the two apostrophes after 2H are plain characters
    // and not the start of a quoted text.
    EXPECT_EQ(write("(1X,19(1H-),2H'',1H )"), Records{" -------------------'' "});
    const std::int32_t v[7] = {1, 2, 3, 4, 5, 6, 7};
    // The items run out inside the second pass of the outer group: 6 goes to its I2, 7 to the
    // first of its three I3 fields, and the rest of the format is left unused.
    EXPECT_EQ(write("(1X,I1,2(I2,3(I3)),I4)", v[0], v[1], v[2], v[3], v[4], v[5], v[6]),
              (Records{" 1 2  3  4  5 6  7"}));
}

// A statement's plan is made with the item kinds of its first use; other kinds later still
// convert by their own rules.
TEST_F(Engine, OneFormatWithItemsOfOtherKinds) {
    // Static, so the same Format object and what it has kept from its first use serve all the
    // statements below.
    static const Format f("(1X,I6,F8.2,A2)");
    const std::string path = dir.file("kinds");
    fmtio::open_unit(45, path);
    fmtio::write_record(45, f, std::int16_t{-123}, 2.5f, fmtio::TextCell::of("AB"));
    fmtio::write_record(45, f, std::int32_t{-12345}, 1e10, fmtio::TextCell::of("CD"));
    // A real item cannot go through I6. The file checked below holds two records, so the failed
    // statement must leave no part of a third.
    EXPECT_THROW(fmtio::write_record(45, f, 1.0f, 2.5f, fmtio::TextCell::of("EF")), IoError);
    fmtio::close_unit(45);
    EXPECT_EQ(read_file(path), "   -123    2.50AB\r\n -12345********CD\r\n");
}

TEST_F(Engine, InputFields) {
    input("0102195 7\n");
    std::int32_t day = 0, month = 0, year = 0, trace = 0;
    // I4 covers columns 5 to 8, here "195" and a blank. The blank is ignored and not read as a
    // zero, so the year is 195 and not 1950.
    fmtio::read_record(41, Format("(2I2,I4,I1)"), day, month, year, trace);
    EXPECT_EQ((std::vector<int>{day, month, year, trace}), (std::vector<int>{1, 2, 195, 7}));

    // The first record is empty and ends with LF alone, the others end with CR LF, and both
    // endings must be accepted. A1 on the empty record gives a blank cell.
    input("\nRAMA KRIS\r\nHNA\r\n");
    fmtio::TextCell one, name[6];
    fmtio::read_record(41, Format("(A1)"), one);
    EXPECT_EQ(one, fmtio::TextCell::of(" "));
    fmtio::read_record(41, Format("(6A4)"), name);  // CR LF is no part of the record
    // The record has nine characters for six cells. The last cell lies wholly past its end and
    // must come out blank, not keep an old value.
    EXPECT_EQ(std::string(name[0].view()) + std::string(name[1].view()) + std::string(name[2].view()) +
                  std::string(name[5].view()),
              "RAMA KRIS       ");
    // A span hands over its elements like the array above. The shorter record also has to replace
    // what the earlier read left in the cells.
    fmtio::read_record(41, Format("(6A4)"), std::span<fmtio::TextCell>(name, 6));
    EXPECT_EQ(name[0], fmtio::TextCell::of("HNA"));
}

TEST_F(Engine, Errors) {
    struct Case {
        const char* input;
        const char* format;
        ErrorKind kind;
        // The record at which the error is reported, counted from 1. In the second case the slash
        // asks for record 2, which the file does not have.
        long line;
    };
    const Case cases[] = {
        {" 12\n1X2\n", "(I3/I3)", ErrorKind::DataFormat, 2},
        {" 12\n", "(I3/I3)", ErrorKind::EndOfFile, 2},
        {"", "(I3)", ErrorKind::EndOfFile, 1},
        {"99999\n", "(I5)", ErrorKind::DataFormat, 1},  // too large for 16 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format + std::string(" on ") + c.input);
        input(c.input);
        // The items are 16 bits wide on purpose: 99999 fits the five columns of I5 but not the
        // item.
        std::int16_t a = 0, b = 0;
        try {
            fmtio::read_record(41, Format(c.format), a, b);
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.unit(), 41);
            EXPECT_EQ(e.line(), c.line);
        }
        fmtio::close_unit(41);
    }
    // The length of the whole record counts, not that of the field: A1 wants one character, yet
    // the record of 1025 is refused.
    const std::string longer(1025, 'A');
    input(longer + "\n");
    fmtio::TextCell cell;
    try {
        fmtio::read_record(41, Format("(A1)"), cell);
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::LineTooLong);
    }

    // Returns the kind of the IoError a statement throws. A statement that succeeds yields
    // Blocking, so the comparison with the expected kind fails. Exceptions of other types pass
    // through and fail the test.
    auto kind_of = [](auto&& statement) {
        try {
            statement();
        } catch (const IoError& e) {
            return e.kind();
        }
        return ErrorKind::Blocking;  // none of these uses it: "no error"
    };
    float x = 0;
    std::int32_t n = 0;
    EXPECT_EQ(kind_of([&] { fmtio::write_record(77, Format("(I3)"), n); }), ErrorKind::FileNotOpen);
    fmtio::open_unit(42, dir.file("out"));
    EXPECT_EQ(kind_of([&] { fmtio::write_record(42, Format("(I3)"), x); }), ErrorKind::DataFormat);
    // The format has no data descriptor, so however often it started over, the item would never be
    // taken. This has to be an error and not an endless run of records.
    EXPECT_EQ(kind_of([&] { fmtio::write_record(42, Format("(1X,'NO ITEM TAKEN')"), n); }), ErrorKind::DataFormat);
    // Each 600X is accepted when the format is parsed. It is the record of 1200 characters they
    // build together that is too long.
    EXPECT_EQ(kind_of([&] { fmtio::write_record(42, Format("(600X,600X)")); }), ErrorKind::LineTooLong);
    EXPECT_EQ(kind_of([&] { fmtio::read_record(42, Format("(I3)"), n); }), ErrorKind::Operation);
    input("1.5\n");
    EXPECT_EQ(kind_of([&] { fmtio::read_record(41, Format("(I3)"), x); }), ErrorKind::DataFormat);
    EXPECT_EQ(kind_of([&] { fmtio::open_unit(300, "CON"); }), ErrorKind::Operation);
    EXPECT_EQ(kind_of([&] { fmtio::open_unit(43, ""); }), ErrorKind::FileName);
    // The open stands outside kind_of because it is expected to succeed even on a directory. The
    // error comes with the first write.
    fmtio::open_unit(43, dir.path().string());  // a directory: no file to write
    EXPECT_EQ(kind_of([&] { fmtio::write_record(43, Format("(I3)"), n); }), ErrorKind::FileName);
    if (::geteuid() != 0) {  // the superuser may write anything
        write_file(dir.file("READONLY.DAT"), "KEEP\r\n");
        ::chmod(dir.file("READONLY.DAT").c_str(), 0444);
        // Opening a read-only file succeeds as well, and the write is what fails. The old contents
        // must still be there afterwards.
        fmtio::open_unit(44, dir.file("READONLY.DAT"));
        EXPECT_EQ(kind_of([&] { fmtio::write_record(44, Format("(I3)"), n); }), ErrorKind::ProtectedFile);
        EXPECT_EQ(read_file(dir.file("READONLY.DAT")), "KEEP\r\n");
    }
}

// Plain references for the field routines: from the exact decimal expansion, rounded half
// up on its digits (ties away from zero), laid out by the rules of the notation.
std::string reference_fixed(unsigned w, unsigned d, double v) {
    // A double has at most 1074 decimals, so 1100 of them give its exact value with no rounding by
    // to_chars. The longest text, 309 integer digits, the point and 1100 decimals, is 1410
    // characters.
    static char buf[1600];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 1100);
    std::string s(buf, r.ptr);
    std::string ip = s.substr(0, s.find('.')), fp = s.substr(s.find('.') + 1);
    // Integer digits and the kept decimals form one string without the point, so a carry can run
    // from the decimals into the integer part.
    std::string digits = ip + fp.substr(0, d);
    // The expansion is exact, so the first dropped digit decides alone. 0.125 with two decimals
    // keeps 012, sees the 5 and becomes 013, which is 0.13.
    if (fp[d] >= '5') {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
        // All digits were nines and are now zeros, so the number gains a digit: 99.5 without
        // decimals goes from 99 to 00 to 100.
        if (i < 0) digits.insert(digits.begin(), '1');
        else ++digits[static_cast<std::size_t>(i)];
    }
    std::string int_part = digits.substr(0, digits.size() - d), frac = digits.substr(digits.size() - d);
    int_part.erase(0, int_part.find_first_not_of('0'));
    bool nonzero = digits.find_first_not_of('0') != std::string::npos;
    std::string out = (std::signbit(v) && nonzero ? "-" : "");
    // The zero before the point is optional and appears when sign, zero, point and decimals fit.
    // 0.5 in F4.3 would need five columns and prints as .500. Without decimals the zero is kept,
    // since a point alone is no number.
    if (int_part.empty() && (out.size() + 2 + d <= w || d == 0)) int_part = "0";
    out += int_part + "." + frac;
    if (out.size() > w) return std::string(w, '*');
    return std::string(w - out.size(), ' ') + out;
}

std::string reference_int(unsigned w, std::int64_t v) {
    std::string s = std::to_string(v);
    return s.size() > w ? std::string(w, '*') : std::string(w - s.size(), ' ') + s;
}

TEST(FieldRoutines, AgreeWithPlainReferences) {
    std::uint32_t seed = 12345;
    // The arithmetic wraps at 32 bits and the seed is fixed, so each run tests the same values.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 0.125, 2.5, 9.995, 99.5, 0.05, 1e-7, 359.99999, 1e15, 4.5e15};
    for (int k = 0; k < 3000; ++k) {
        double mag = std::ldexp(1.0, static_cast<int>(next() % 40) - 20);
        float f = static_cast<float>((static_cast<double>(next()) / 4294967296.0 - 0.5) * mag);
        values.push_back(f);
        values.push_back(static_cast<double>(next() % 100000) / 8.0 * (k % 2 ? 1 : -1));  // exact ties
        // The mask clears the sign and four exponent bits. What remains is either a tiny value
        // below 2 to the -959th or one from 2 up to below 2 to the 65th, never an infinity or a
        // NaN.
        values.push_back(std::bit_cast<double>((std::uint64_t{next()} << 32 | next()) & 0x43FFFFFFFFFFFFFFull));
    }
    char out[64];
    for (double v : values) {
        for (unsigned d = 0; d <= 6; ++d) {
            for (unsigned w : {1u, 2u, 3u, 5u, 8u, 12u, 20u}) {
                // The filler cannot occur in a number, so a column the routine leaves unwritten
                // shows up in the comparison.
                std::memset(out, '#', sizeof out);
                fmtio::edit_fixed(out, w, d, v);
                ASSERT_EQ(std::string(out, w), reference_fixed(w, d, v)) << "F" << w << "." << d << " of " << v;
                // The plans' routine for single-precision values writes into a blank field and
                // nowhere else.
                if (static_cast<double>(static_cast<float>(v)) == v) {
                    std::memset(out, '#', sizeof out);
                    std::memset(out + 1, ' ', w);
                    // The routine may decline by returning false, and then there is nothing to
                    // compare. It takes magnitude and sign apart, so negative zero arrives as zero
                    // with the sign set and must still print without a minus.
                    if (fmtio::fast::put_fixed_exact<true>(out + 1, w, d, std::fabs(v), std::signbit(v) ? 1u : 0u)) {
                        ASSERT_EQ(std::string(out + 1, w), reference_fixed(w, d, v)) << "F" << w << "." << d << " of " << v;
                        ASSERT_TRUE(out[0] == '#' && out[w + 1] == '#') << "F" << w << "." << d << " of " << v;
                    }
                }
            }
        }
    }
    std::vector<std::int64_t> ints = {0, -1, 9, 10, -10, 99, 100, 32767, -32768, INT32_MAX, INT32_MIN};
    // Shifting a signed value right by 0 to 30 places keeps its sign and spreads the numbers over
    // all lengths, so that fields both too narrow and too wide occur.
    for (int k = 0; k < 3000; ++k) ints.push_back(static_cast<std::int32_t>(next()) >> (next() % 31));
    for (std::int64_t v : ints) {
        for (unsigned w = 1; w <= 12; ++w) {
            std::memset(out, '#', sizeof out);
            fmtio::edit_int(out, w, v);
            ASSERT_EQ(std::string(out, w), reference_int(w, v)) << "I" << w << " of " << v;
            std::memset(out, '#', sizeof out);
            // The field has to be blank beforehand, and the filler on both sides of it shows any
            // write outside its columns.
            std::memset(out + 1, ' ', w);
            fmtio::fast::put_int_on_blanks(out + 1, w, v);
            ASSERT_EQ(std::string(out + 1, w), reference_int(w, v)) << "I" << w << " of " << v;
            ASSERT_TRUE(out[0] == '#' && out[w + 1] == '#') << "I" << w << " of " << v;
        }
    }
}

TEST(ErrorTexts, EveryKindHasItsText) {
    const std::pair<ErrorKind, const char*> texts[] = {
        {ErrorKind::HardData, "Hard data"},         {ErrorKind::DeviceName, "Device name"},
        {ErrorKind::Operation, "Operation"},        {ErrorKind::FileSystem, "File system"},
        {ErrorKind::DeviceOffline, "Device offline"}, {ErrorKind::LostFile, "Lost file"},
        {ErrorKind::FileName, "File name"},         {ErrorKind::DeviceFull, "Device full"},
        {ErrorKind::UnknownDevice, "Unknown device"}, {ErrorKind::FileNotFound, "File not found"},
        {ErrorKind::ProtectedFile, "Protected file"}, {ErrorKind::FileInUse, "File in use"},
        {ErrorKind::FileNotOpen, "File not open"},  {ErrorKind::DataFormat, "Data format"},
        {ErrorKind::LineTooLong, "Line too long"},  {ErrorKind::Locking, "Locking"},
        {ErrorKind::ListDirected, "List directed"}, {ErrorKind::Blocking, "Blocking"},
        {ErrorKind::EndOfFile, "End of file"},
    };
    for (const auto& [kind, text] : texts) EXPECT_STREQ(fmtio::error_text(kind), text);
    // Error Code 11 is the kind's own number, which is also its place in the table above. The
    // status is the system's errno, so the expected text takes it from EACCES.
    EXPECT_EQ(IoError(ErrorKind::ProtectedFile, 8, "XYZ2.DAT", 3, EACCES).report(),
              "? Error: Unit 8, File XYZ2.DAT - Protected file Error Code 11, Status " + std::to_string(EACCES) +
                  " Line 3");
}

}  // namespace
