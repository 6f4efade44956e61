// The batch fields into what the operator would type at the dialogue; --years.
#include <gtest/gtest.h>

#include "horo/input/batch_fields.h"
#include "horo/input/year_span.h"

namespace horo::input {
namespace {

TEST(ParseDate, YearMonthDay) {
    TypedBirthData t;
    // Blanks around the date are dropped; the form inside them is fixed at four, two and two
    // digits joined by hyphens. An empty MaybeIssue means success, hence EXPECT_FALSE.
    EXPECT_FALSE(parse_date("date", " 1947-08-15 ", t));
    EXPECT_EQ(t.day, 15);
    EXPECT_EQ(t.month, 8);
    EXPECT_EQ(t.year, 1947);
    // The range is left to the checks: it parses.
    EXPECT_FALSE(parse_date("date", "1990-02-31", t));
    // 31 February is stored as it stands; check_birth_data is what refuses it.
    EXPECT_EQ(t.day, 31);
    // Each text breaks the form in its own way: other separators or none, a one-digit month or
    // day, a two-digit year, nothing at all, text after the day, a letter among the digits.
    for (const char* bad : {"15/08/1947", "15081947", "1947-8-15", "1947-08-1", "47-08-15", "",
                            "1947-08-15T10", "1947-0a-15"}) {
        SCOPED_TRACE(bad);
        const MaybeIssue issue = parse_date("date", bad, t);
        ASSERT_TRUE(issue);
        EXPECT_EQ(issue->field, "date");
        EXPECT_EQ(issue->value, bad);
        EXPECT_EQ(issue->reason, "\"" + std::string(bad) + "\" is not a date: give YYYY-MM-DD");
    }
}

// Both kinds of time share one pattern: one or two digits, a colon, exactly two digits. The word
// nazhi after it, in capitals or small letters and with or without a blank, turns form 0 into form
// 99.
TEST(ParseTime, ClockTimeOrNazhi) {
    struct Case {
        const char* text;
        int hours, minutes, form;
    };
    // 61:10 nazhi comes through here although check_birth_data stops at 60 nazhi: parsing settles
    // the shape of the text and leaves the limits to that check.
    const Case good[] = {
        {"10:30", 10, 30, 0},        {"9:05", 9, 5, 0},         {"00:00", 0, 0, 0},
        {"24:00", 24, 0, 0},  // parses; the checks refuse it as the dialogue does
        {"12:30 nazhi", 12, 30, 99}, {"55:00NAZHI", 55, 0, 99}, {" 61:10  Nazhi ", 61, 10, 99},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.text);
        TypedBirthData t;
        ASSERT_FALSE(parse_time("time", c.text, t));
        EXPECT_EQ(t.time_hours, c.hours);
        EXPECT_EQ(t.time_minutes, c.minutes);
        EXPECT_EQ(t.time_form, c.form);
    }
    // A word other than nazhi is refused, not ignored, so 10:30 pm cannot pass for 10:30 in the
    // morning.
    for (const char* bad : {"1030", "10.30", "10:3", "10:300", "100:00", "10:30:00", ":30",
                            "10:30 vinadi", "10:30 pm", ""}) {
        SCOPED_TRACE(bad);
        TypedBirthData t;
        const MaybeIssue issue = parse_time("time", bad, t);
        ASSERT_TRUE(issue);
        EXPECT_EQ(issue->reason, "\"" + std::string(bad) +
                                     "\" is not a time: give HH:MM (Indian Standard Time) or "
                                     "NN:VV nazhi");
    }
}

// Decimal degrees become whole degrees and rounded minutes: in 80.2833 the fraction gives 0.2833 x
// 60 = 16.998, so 80 and 17. South and west make the degrees negative and leave the minutes
// positive, so -77.2 is -77 and 12.
TEST(ParsePosition, AsTheOperatorWouldTypeIt) {
    struct Case {
        const char* text;
        char axis;
        int degrees, minutes;  // with the sign on the degrees
    };
    // Rounding can carry: 0.9999 gives 59.994 minutes, which round to 60 and become 1 degree 0
    // minutes. Minutes typed as DD:MM are not carried, so 13:75N keeps its 75. The last row has
    // fifteen decimals, the most that are taken.
    const Case good[] = {
        {"13.0833", 'N', 13, 5},
        {"+13.0833", 'N', 13, 5},
        {"13.0833N", 'N', 13, 5},
        {"13.0833 n", 'N', 13, 5},
        {"-12.5", 'N', -12, 30},
        {"12.5S", 'N', -12, 30},
        {"13:05N", 'N', 13, 5},
        {"013:05s", 'N', -13, 5},
        {"0", 'N', 0, 0},
        {"-0.004", 'N', 0, 0},  // rounds to 0 deg 0 min: the equator
        {"80.2833E", 'E', 80, 17},
        {"-77.2", 'E', -77, 12},
        {"077:12W", 'E', -77, 12},
        {"179.99", 'E', 179, 59},
        {"12.125", 'N', 12, 8},  // 7.5 minutes: half up
        {"12.1249999", 'N', 12, 7},
        {"0.9999", 'N', 1, 0},
        {"66.9999", 'N', 67, 0},
        {"95", 'N', 95, 0},       // parses; the checks refuse it
        {"13:75N", 'N', 13, 75},  // parses; the checks refuse the minutes
        {"10.175", 'N', 10, 11},  // 10.5 minutes exactly, though 10.175 is no binary fraction
        {"1.000000000000001", 'N', 1, 0},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.text);
        // No case expects 99, so one that expects 0 cannot pass on values that were never written.
        std::int32_t d = 99, m = 99;
        // The axis is the letter of the positive direction, and the letters taken go by it and not
        // by the name: the E rows pass under "latitude".
        const MaybeIssue issue = parse_position("latitude", c.text, c.axis, d, m);
        ASSERT_FALSE(issue) << issue->reason;
        EXPECT_EQ(d, c.degrees);
        EXPECT_EQ(m, c.minutes);
    }
}

TEST(ParsePosition, RefusedInWords) {
    struct Case {
        const char* field;
        const char* text;
        char axis;
        const char* reason;
    };
    // -0.5 would have to be stored as -0 and 30, which reads back as half a degree north; -0.004
    // is accepted above because it rounds to 0 minutes. 1.1234567890123456 has sixteen decimals,
    // one over the limit.
    const Case bad[] = {
        {"latitude", "12:30", 'N', "\"12:30\" needs N or S after its DD:MM (as in 12:30S)"},
        {"latitude", "-12.5S", 'N', "\"-12.5S\" has both a sign and S: give one of them"},
        {"latitude", "12.5E", 'N',
         "\"12.5E\" ends in E, which is for a longitude: give decimal degrees (-12.5 or 12.5S) or "
         "DD:MM with N or S (12:30S)"},
        {"longitude", "80N", 'E',
         "\"80N\" ends in N, which is for a latitude: give decimal degrees (-77.2 or 77.2W) or "
         "DD:MM with E or W (077:12W)"},
        {"latitude", "13 05 N", 'N',
         "\"13 05 N\" is not a position: give decimal degrees (-12.5 or 12.5S) or DD:MM with N or "
         "S (12:30S)"},
        {"latitude", "", 'N',
         "\"\" is not a position: give decimal degrees (-12.5 or 12.5S) or DD:MM with N or S "
         "(12:30S)"},
        {"latitude", "12.", 'N',
         "\"12.\" is not a position: give decimal degrees (-12.5 or 12.5S) or DD:MM with N or S "
         "(12:30S)"},
        {"latitude", "13:5N", 'N',
         "\"13:5N\" is not a position: give decimal degrees (-12.5 or 12.5S) or DD:MM with N or S "
         "(12:30S)"},
        {"longitude", "1234.5", 'E', "\"1234.5\" has more than three digits of degrees"},
        {"longitude", "1.1234567890123456", 'E',
         "\"1.1234567890123456\" has more than fifteen decimals"},
        {"latitude", "-0.5", 'N',
         "\"-0.5\" lies less than a degree south of the equator, which the dialogue's fields "
         "cannot hold (the sign is on the degrees, and -0 is 0)"},
        {"longitude", "000:30W", 'E',
         "\"000:30W\" lies less than a degree west of Greenwich, which the dialogue's fields "
         "cannot hold (the sign is on the degrees, and -0 is 0)"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.text);
        std::int32_t d = 99, m = 99;
        const MaybeIssue issue = parse_position(c.field, c.text, c.axis, d, m);
        ASSERT_TRUE(issue);
        EXPECT_EQ(issue->field, c.field);
        EXPECT_EQ(issue->value, c.text);
        EXPECT_EQ(issue->reason, c.reason);
        // ScreenDatReader's read_position passes the record's own degrees and minutes as these
        // outputs, so a refusal leaves them as they were.
        EXPECT_EQ(d, 99) << "nothing stored";
    }
}

TEST(ParseOptions, ThreeDigitsOrNone) {
    OptionDigits o;
    EXPECT_FALSE(parse_options("options", "319", o));
    EXPECT_EQ(o, (OptionDigits{3, 1, 9}));
    // The digits still hold 3, 1, 9 here, so the zeros below show that an empty text writes the
    // default and does not just leave them alone.
    EXPECT_FALSE(parse_options("options", "", o));
    EXPECT_EQ(o, (OptionDigits{0, 0, 0}));
    for (const char* bad : {"31", "3190", "3 1", "abc", "-10"}) {
        SCOPED_TRACE(bad);
        const MaybeIssue issue = parse_options("options", bad, o);
        ASSERT_TRUE(issue);
        EXPECT_EQ(issue->reason, "\"" + std::string(bad) +
                                     "\" is not three option digits (as the dialogue takes them, "
                                     "e.g. 310)");
    }
}

TEST(ParseText, CutWithAWarningAndRefusedWhenNotText) {
    std::string out;
    std::vector<FieldIssue> warnings;
    EXPECT_FALSE(parse_text("place", "MADRAS", kPlaceBytes, out, warnings));
    EXPECT_EQ(out, "MADRAS          ");
    EXPECT_TRUE(warnings.empty());
    // ചെന്നൈ നഗരം: the place's 16 bytes end inside the sixth character.
    EXPECT_FALSE(parse_text(
        "place", "\xE0\xB4\x9A\xE0\xB5\x86\xE0\xB4\xA8\xE0\xB5\x8D\xE0\xB4\xA8\xE0\xB5\x88",
        kPlaceBytes, out, warnings));
    // Five characters of three bytes make 15, and the sixth would end at 18. It is left out whole
    // and a blank fills the 16th byte, so the result is still valid UTF-8 at its full width.
    EXPECT_EQ(out, "\xE0\xB4\x9A\xE0\xB5\x86\xE0\xB4\xA8\xE0\xB5\x8D\xE0\xB4\xA8 ");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(
        describe(warnings[0]),
        "place: \"\xE0\xB4\x9A\xE0\xB5\x86\xE0\xB4\xA8\xE0\xB5\x8D\xE0\xB4\xA8\xE0\xB5\x88\" is "
        "longer than its 16 bytes: cut to "
        "\"\xE0\xB4\x9A\xE0\xB5\x86\xE0\xB4\xA8\xE0\xB5\x8D\xE0\xB4\xA8\"");
    struct Case {
        std::string_view text;
        const char* reason;
    };
    // E9 opens a three-byte UTF-8 sequence and nothing follows it; bytes are counted from 1, so it
    // is byte 4. The reasons show odd bytes, line breaks and tabs as escapes, which keeps each
    // message on one line.
    const Case bad[] = {
        {"Jos\xE9", "\"Jos\\xE9\" is not UTF-8 (byte 4)"},
        {"two\nlines", "\"two\\nlines\" holds a line break"},
        {"tab\there", "\"tab\\there\" holds a control character"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.reason);
        const MaybeIssue issue = parse_text("name", c.text, kNameBytes, out, warnings);
        ASSERT_TRUE(issue);
        EXPECT_EQ(issue->reason, c.reason);
    }
}

TEST(ParseYearSpan, WithinTheAccurateYears) {
    const auto span = parse_year_span("1790-1990");
    ASSERT_TRUE(std::holds_alternative<YearSpan>(span));
    EXPECT_EQ(std::get<YearSpan>(span), (YearSpan{1790, 1990}));
    EXPECT_TRUE(std::holds_alternative<YearSpan>(parse_year_span(
        std::to_string(kAccurateYears.from) + "-" + std::to_string(kAccurateYears.to))));
    // Only the first year lies outside the accurate years; the last is their own limit, which the
    // check above accepts.
    const std::string beyond = "1600-" + std::to_string(kAccurateYears.to);
    struct Case {
        std::string text, reason;
    };
    const Case bad[] = {
        {"1900", "\"1900\" is not FROM-TO (e.g. 1900-2050)"},
        {"1900-50", "\"1900-50\" is not FROM-TO (e.g. 1900-2050)"},
        {"2050-1900", "2050-1900 ends before it begins"},
        {beyond, beyond + " reaches beyond " + std::to_string(kAccurateYears.from) + "-" +
                     std::to_string(kAccurateYears.to) +
                     ", the years where the positions keep their bounds"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.text);
        const auto got = parse_year_span(c.text);
        ASSERT_TRUE(std::holds_alternative<FieldIssue>(got));
        EXPECT_EQ(std::get<FieldIssue>(got).field, "--years");
        EXPECT_EQ(std::get<FieldIssue>(got).reason, c.reason);
    }
}

}  // namespace
}  // namespace horo::input
