// check_birth_data: the same verdicts as the dialogue's checks, and the words of each rule.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "horo/input/check_birth_data.h"

namespace horo::input {
namespace {

// What the dialogue accepts: birth_data_in_range, then the nazhi count.
bool dialogue_accepts(const TypedBirthData& t) {
    // The limit of 60 holds for form 99 alone: 60 nazhi pass and 61 do not. Clock hours are left
    // to birth_data_in_range.
    return birth_data_in_range(t) && !(t.time_form == 99 && t.time_hours > 60);
}

// A birth that passes the checks. Tests start from it and spoil chosen fields, so that any
// complaint comes from what they changed.
TypedBirthData good() {
    TypedBirthData t;
    t.day = 15, t.month = 8, t.year = 1947;
    t.time_hours = 10, t.time_minutes = 30, t.time_form = 0;
    t.lat_degrees = 13, t.lat_minutes = 5, t.long_degrees = 80, t.long_minutes = 17;
    return t;
}

// Every value each field takes at and around its limits.
const std::vector<int> kDays = {-1, 0, 1, 28, 29, 30, 31, 32, 99};
// 2, 4 and 12 stand for the lengths of month that the days 28 to 31 tell apart; 0 and 13 lie just
// outside the year.
const std::vector<int> kMonths = {-1, 0, 1, 2, 4, 12, 13, 99};
// 1799 and 2001 lie just outside the default span of 1800-2000. For 29 February, 1996 and 2000 are
// leap years, while 1900 is not, being a century that 400 does not divide.
const std::vector<int> kYears = {0, 1600, 1799, 1800, 1900, 1996, 1999, 2000, 2001, 2400, 9999};
// 23 and 24 straddle the limit of clock hours, 60 and 61 that of nazhi.
const std::vector<int> kHours = {-1, 0, 23, 24, 59, 60, 61, 99};
const std::vector<int> kMinutes = {-9, -1, 0, 59, 60, 99};
const std::vector<int> kForms = {0, 99, 1, 9, 55, 90};
// The limits are the same on both sides of zero: 66 and -66 pass, 67 and -67 do not.
const std::vector<int> kLatDegrees = {-999, -67, -66, -1, 0, 1, 66, 67, 95, 9999};
const std::vector<int> kLongDegrees = {-999, -180, -179, 0, 179, 180, 9999};

// An empty list of issues counts as acceptance. ASSERT leaves only this helper, not the loops that
// call it, so a run goes on after a mismatch and can report several.
void expect_same_verdict(const TypedBirthData& t) {
    const bool accepted = check_birth_data(t).empty();
    // The whole input is printed because the loops set no trace of their own, and the verdict
    // alone would not tell which combination failed.
    ASSERT_EQ(accepted, dialogue_accepts(t))
        << t.day << "." << t.month << "." << t.year << " time " << t.time_hours << ":"
        << t.time_minutes << " form " << t.time_form << " lat " << t.lat_degrees << " "
        << t.lat_minutes << " long " << t.long_degrees << " " << t.long_minutes;
}

// 11 years, 8 months and 9 days make 792 dates. Time and place stay good, so the date alone
// decides the verdict.
TEST(CheckBirthData, SameVerdictAsTheDialogueOverEveryDate) {
    for (int y : kYears)
        for (int m : kMonths)
            for (int d : kDays) {
                TypedBirthData t = good();
                t.day = d, t.month = m, t.year = y;
                expect_same_verdict(t);
            }
}

// The date stays good, and the lists multiply to 362,880 combinations of time and place. A new
// value in one list multiplies with the others, so the run grows quickly.
TEST(CheckBirthData, SameVerdictAsTheDialogueOverTimesAndPlaces) {
    for (int f : kForms)
        for (int h : kHours)
            for (int mi : kMinutes)
                for (int ld : kLatDegrees)
                    for (int lm : kMinutes)
                        for (int od : kLongDegrees)
                            for (int om : {-1, 0, 60}) {
                                TypedBirthData t = good();
                                t.time_form = f, t.time_hours = h, t.time_minutes = mi;
                                t.lat_degrees = ld, t.lat_minutes = lm;
                                t.long_degrees = od, t.long_minutes = om;
                                expect_same_verdict(t);
                            }
}

TEST(CheckBirthData, SameVerdictAsTheDialogueOnRandomMixtures) {
    // The standard fixes the sequence of mt19937 for a given seed, and pick() takes a plain
    // remainder of it, so the mixtures are the same on each run and a failure can be repeated.
    std::mt19937 rng(1947);
    auto pick = [&](const std::vector<int>& v) { return v[rng() % v.size()]; };
    for (int i = 0; i < 200000; ++i) {
        // Unlike the two tests above, this one can spoil the date, the time and the place at once.
        // The commas evaluate from left to right, so the order of the draws is fixed too.
        TypedBirthData t;
        t.day = pick(kDays), t.month = pick(kMonths), t.year = pick(kYears);
        t.time_hours = pick(kHours), t.time_minutes = pick(kMinutes), t.time_form = pick(kForms);
        t.lat_degrees = pick(kLatDegrees), t.lat_minutes = pick(kMinutes);
        t.long_degrees = pick(kLongDegrees), t.long_minutes = pick(kMinutes);
        expect_same_verdict(t);
    }
}

TEST(CheckBirthData, TheWordsOfEachRule) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything.
        void (*change)(TypedBirthData&);
        std::vector<std::string> lines;  // "FIELD: reason", in order
    };
    // Form 99 changes the units in the words: hours become nazhi and minutes vinadi. Degrees are
    // judged by size and quoted with their sign, so -67 is "beyond 66", while a negative minute is
    // "below 0". Month 0 has no length to hold day 40 against, so only the month is reported.
    const Case cases[] = {
        {"accepted", [](TypedBirthData&) {}, {}},
        {"month", [](TypedBirthData& t) { t.month = 13; }, {"date: 13 is not a month (1-12)"}},
        {"day of February",
         [](TypedBirthData& t) { t.day = 31, t.month = 2, t.year = 1990; },
         {"date: 31 is not a day of February 1990"}},
        {"not a leap year",
         [](TypedBirthData& t) { t.day = 29, t.month = 2, t.year = 1900; },
         {"date: 29 is not a day of February 1900"}},
        {"day 0", [](TypedBirthData& t) { t.day = 0; }, {"date: 0 is not a day of August 1947"}},
        {"year", [](TypedBirthData& t) { t.year = 2010; }, {"year: 2010 is outside 1800-2000"}},
        {"hours", [](TypedBirthData& t) { t.time_hours = 24; }, {"time: 24 is beyond 23 hours"}},
        {"negative hours",
         [](TypedBirthData& t) { t.time_hours = -1; },
         {"time: -1 is below 0 hours"}},
        {"minutes",
         [](TypedBirthData& t) { t.time_minutes = 60; },
         {"time: 60 is beyond 59 minutes"}},
        {"nazhi",
         [](TypedBirthData& t) { t.time_form = 99, t.time_hours = 61; },
         {"time: 61 is beyond 60 nazhi"}},
        {"vinadi",
         [](TypedBirthData& t) { t.time_form = 99, t.time_minutes = 60; },
         {"time: 60 is beyond 59 vinadi"}},
        {"form",
         [](TypedBirthData& t) { t.time_form = 55; },
         {"time: form 55 is neither 00 (Indian Standard Time) nor 99 (nazhi)"}},
        {"latitude",
         [](TypedBirthData& t) { t.lat_degrees = 95; },
         {"latitude: 95 is beyond 66 degrees"}},
        {"south",
         [](TypedBirthData& t) { t.lat_degrees = -67; },
         {"latitude: -67 is beyond 66 degrees"}},
        {"latitude minutes",
         [](TypedBirthData& t) { t.lat_minutes = 60; },
         {"latitude: 60 is beyond 59 minutes"}},
        {"longitude",
         [](TypedBirthData& t) { t.long_degrees = 180; },
         {"longitude: 180 is beyond 179 degrees"}},
        {"longitude minutes",
         [](TypedBirthData& t) { t.long_minutes = -1; },
         {"longitude: -1 is below 0 minutes"}},
        {"several, in the dialogue's order",
         [](TypedBirthData& t) { t.day = 31, t.month = 2, t.year = 2010, t.lat_degrees = 95; },
         {"date: 31 is not a day of February 2010", "year: 2010 is outside 1800-2000",
          "latitude: 95 is beyond 66 degrees"}},
        {"no day check without a month",
         [](TypedBirthData& t) { t.day = 40, t.month = 0; },
         {"date: 0 is not a month (1-12)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one change does not leak into the next.
        TypedBirthData t = good();
        c.change(t);
        std::vector<std::string> lines;
        for (const FieldIssue& issue : check_birth_data(t))
            lines.push_back(describe(issue));
        EXPECT_EQ(lines, c.lines);
    }
    // The value is the one the reason names.
    TypedBirthData t = good();
    t.lat_degrees = -95;
    // Here the value is compared too, which describe() leaves out: it is the number as text, with
    // its sign.
    EXPECT_EQ(check_birth_data(t),
              (std::vector<FieldIssue>{{"latitude", "-95", "-95 is beyond 66 degrees"}}));
}

TEST(CheckBirthData, AWiderSpanOfYears) {
    TypedBirthData t = good();
    t.year = 2026;
    EXPECT_EQ(describe(check_birth_data(t).at(0)), "year: 2026 is outside 1800-2000");
    // The span given replaces the default one, and the message names whichever is in force.
    EXPECT_TRUE(check_birth_data(t, {1780, 2099}).empty());
    // One year below the span's first.
    t.year = 1779;
    EXPECT_EQ(describe(check_birth_data(t, {1780, 2099}).at(0)), "year: 1779 is outside 1780-2099");
    // 2100 is not a leap year; 2096 is.
    t.day = 29, t.month = 2, t.year = 2096;
    EXPECT_TRUE(check_birth_data(t, {1780, 2099}).empty());
}

TEST(ErrorLine, FileLineFieldReason) {
    const FieldIssue issue{"date", "31", "31 is not a day of February 1990"};
    // error_line puts the file and the line number before what describe() gives.
    EXPECT_EQ(error_line("people.csv", 7, issue),
              "people.csv:7: date: 31 is not a day of February 1990");
    EXPECT_EQ(describe(issue), "date: 31 is not a day of February 1990");
}

}  // namespace
}  // namespace horo::input
