// The checking passes of the entry screen: what is asked again, where, with which message
// on the error line, and what is stored once the entries are right.
#include "screen_script.h"

namespace birthform {
namespace {

using namespace screen_script;

// The code prompt, the place and six coordinate entries make eight acceptances, and the whole form
// counts as one more however many fields it has. Index 9 is therefore the first acceptance made by
// a checking pass.
constexpr std::size_t kBeforeChecks = 9;  // code, seven by hand, the form

// The typed parts are joined in the order coordinates, form, again, so an answer in again is
// consumed only when a checking pass asks for it. The entries of errors pair with those of asks by
// index.
struct Case {
    const char* what;
    std::string coordinates;          // typed by hand
    std::string form;                 // the form
    std::string again;                // the answers asked again
    std::vector<std::string> asks;    // acceptances after the form, "line,column"
    std::vector<std::string> errors;  // the error line (columns 52-80 of line 24) at each
    // Name and place take 24 characters apiece, so this part begins at offset 48. Its 37
    // characters are latitude (3+2+1), longitude (3+2+1), the IST date and time (8+4), the same in
    // GMT (8+4), and the type (1).
    std::string stored;               // the record from latitude degrees on
};

// Code 77 is in none of the three cities, which sends the run down the branch where place and
// coordinates are typed by hand. The function returns void because ASSERT_GE needs that: a failure
// leaves this case only, and the caller's loop goes on.
void check(const Case& c) {
    SCOPED_TRACE(c.what);
    const auto r = run(three_cities(), "77\r" + c.coordinates + c.form + c.again);
    // The size is asserted before begin() + kBeforeChecks is formed, since that iterator would be
    // out of range in a shorter list.
    const std::vector<std::string> places = r->ask_places();
    ASSERT_GE(places.size(), kBeforeChecks);
    EXPECT_EQ(std::vector<std::string>(places.begin() + kBeforeChecks, places.end()), c.asks);
    // A wrong number of acceptances has only been recorded as a failure by now, not stopped, so
    // the index is bounded by places as well as by errors.
    for (std::size_t i = 0; i < c.errors.size() && kBeforeChecks + i < places.size(); ++i) {
        std::string error = columns(r->console.asks[kBeforeChecks + i].screen, 24, 52, 29);
        // On a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
        // is erased and an expected "" matches.
        error.erase(error.find_last_not_of(' ') + 1);
        EXPECT_EQ(error, c.errors[i]) << "at ask " << i;
    }
    EXPECT_EQ(r->record.text().substr(48), c.stored);
}

// The coordinates stay text so that a case can type what the checks must refuse, such as X for the
// hemisphere or 99 for the minutes.
std::string place(const std::string& lat_deg, const std::string& lat_min, const std::string& ns,
                  const std::string& long_deg, const std::string& long_min, const std::string& ew) {
    return by_hand("P", lat_deg, lat_min, ns, long_deg, long_min, ew);
}

TEST(Checks, CoordinatesAskedAgain) {
    // 05:30 IST is exactly 00:00 GMT of the same day, so the tail 0103199205300103199200001 is
    // common to these cases and only the first twelve characters differ.
    const std::string ok_form = form_keys("N", "1", "3", "1992", "5", "30", "1");
    // This message has 29 characters and exactly fills columns 52-80.
    const std::string lat_long = "CORRECT RANGE FOR LAT/LONG IS";
    // Only the refused field is typed again; its neighbours keep their values. Latitude 90 1 is
    // past the limit of 90 0, the degrees are answered with 89, and the untouched minute gives
    // 08901N. In the same way longitude 180 30 answered with 179 becomes 17930E.
    const Case cases[] = {
        {"latitude 0 0 accepted",
         place("0", "0", "N", "0", "0", "E"),
         ok_form,
         "",
         {},
         {},
         "00000N00000E0103199205300103199200001"},
        {"latitude 180 asked again",
         place("180", "0", "S", "179", "59", "W"),
         ok_form,
         "90\r",
         {"9,14"},
         {lat_long},
         "09000S17959W0103199205300103199200001"},
        {"latitude 91 asked again",
         place("91", "0", "N", "10", "0", "E"),
         ok_form,
         "89\r",
         {"9,14"},
         {lat_long},
         "08900N01000E0103199205300103199200001"},
        {"latitude 90 0 and longitude 180 0 accepted",
         place("90", "0", "S", "180", "0", "W"),
         ok_form,
         "",
         {},
         {},
         "09000S18000W0103199205300103199200001"},
        {"latitude 90 1: the degrees asked again",
         place("90", "1", "N", "10", "0", "E"),
         ok_form,
         "89\r",
         {"9,14"},
         {lat_long},
         "08901N01000E0103199205300103199200001"},
        {"latitude minutes 60",
         place("10", "60", "N", "10", "0", "E"),
         ok_form,
         "59\r",
         {"9,18"},
         {"CORRECT RANGE 1-59"},
         "01059N01000E0103199205300103199200001"},
        {"small letters are the capitals",
         place("10", "0", "s", "10", "0", "w"),
         ok_form,
         "",
         {},
         {},
         "01000S01000W0103199205300103199200001"},
        {"small n and e too",
         place("10", "0", "n", "10", "0", "e"),
         ok_form,
         "",
         {},
         {},
         "01000N01000E0103199205300103199200001"},
        {"another letter asked again",
         place("10", "0", "X", "10", "0", "E"),
         ok_form,
         "n\r",
         {"9,21"},
         {"N OR S ONLY ALLOWED"},
         "01000N01000E0103199205300103199200001"},
        {"longitude 181",
         place("10", "0", "N", "181", "0", "E"),
         ok_form,
         "80\r",
         {"9,33"},
         {lat_long},
         "01000N08000E0103199205300103199200001"},
        {"longitude 180 30",
         place("10", "0", "N", "180", "30", "E"),
         ok_form,
         "179\r",
         {"9,33"},
         {lat_long},
         "01000N17930E0103199205300103199200001"},
        {"longitude minutes 99",
         place("10", "0", "N", "10", "99", "E"),
         ok_form,
         "1\r",
         {"9,37"},
         {"CORRECT RANGE 1-59"},
         "01000N01001E0103199205300103199200001"},
        {"longitude letter asked again",
         place("10", "0", "N", "10", "0", "N"),
         ok_form,
         "W\r",
         {"9,40"},
         {"E OR W ONLY ALLOWED"},
         "01000N01000W0103199205300103199200001"},
    };
    for (const Case& c : cases) check(c);
}

TEST(Checks, DateAndTimeAskedAgainWithTheReason) {
    // Correct coordinates keep the first part of the pass silent, so the first acceptance listed
    // in a case belongs to the date, the time or the type.
    const std::string at = place("10", "0", "N", "10", "0", "E");
    const auto form = [](const char* day, const char* month, const char* year, const char* hour,
                         const char* minute, const char* type = "1") {
        return form_keys("N", day, month, year, hour, minute, type);
    };
    const std::string day = "DAY NOT IN MONTH";
    // The day is judged against a month only when that month exists: 31 with month 13 brings up
    // the month alone, and once 4 is typed the next pass finds 31 too large for April. Where the
    // time stays at noon the GMT part ends in 0630. For 24:59 the hour is answered with 0, and
    // 00:59 on 1 January 1990 becomes 19:29 on 31 December 1989.
    const Case cases[] = {
        {"31 February 1990",
         at,
         form("31", "2", "1990", "12", "0"),
         "28\r",
         {"14,28"},
         {day},
         "01000N01000E2802199012002802199006301"},
        {"29 February 1991",
         at,
         form("29", "2", "1991", "12", "0"),
         "1\r",
         {"14,28"},
         {day},
         "01000N01000E0102199112000102199106301"},
        {"29 February 1992 accepted",
         at,
         form("29", "2", "1992", "12", "0"),
         "",
         {},
         {},
         "01000N01000E2902199212002902199206301"},
        {"29 February 1900: no leap year",
         at,
         form("29", "2", "1900", "12", "0"),
         "28\r",
         {"14,28"},
         {day},
         "01000N01000E2802190012002802190006301"},
        {"29 February 2000 accepted",
         at,
         form("29", "2", "2000", "12", "0"),
         "",
         {},
         {},
         "01000N01000E2902200012002902200006301"},
        {"31 April",
         at,
         form("31", "4", "1990", "12", "0"),
         "30\r",
         {"14,28"},
         {day},
         "01000N01000E3004199012003004199006301"},
        {"day 0",
         at,
         form("0", "1", "1990", "12", "0"),
         "1\r",
         {"14,28"},
         {day},
         "01000N01000E0101199012000101199006301"},
        {"day 31 of month 13: the day again in the next pass, against the month typed",
         at,
         form("31", "13", "1990", "12", "0"),
         "4\r30\r",
         {"15,28", "14,28"},
         {"MONTH 1-12 ONLY", day},
         "01000N01000E3004199012003004199006301"},
        {"month 0",
         at,
         form("1", "0", "1990", "12", "0"),
         "12\r",
         {"15,28"},
         {"MONTH 1-12 ONLY"},
         "01000N01000E0112199012000112199006301"},
        {"year 1581",
         at,
         form("1", "1", "1581", "12", "0"),
         "1582\r",
         {"16,28"},
         {"YEAR 1582-9999 ONLY"},
         "01000N01000E0101158212000101158206301"},
        {"hour 25",
         at,
         form("1", "1", "1990", "25", "0"),
         "23\r",
         {"17,28"},
         {"HOUR 0-23 OR 24:00 ONLY"},
         "01000N01000E0101199023000101199017301"},
        {"24:59: the hour again",
         at,
         form("1", "1", "1990", "24", "59"),
         "0\r",
         {"17,28"},
         {"HOUR 0-23 OR 24:00 ONLY"},
         "01000N01000E0101199000593112198919291"},
        {"24:00 accepted",
         at,
         form("31", "12", "1999", "24", "0", "2"),
         "",
         {},
         {},
         "01000N01000E3112199924003112199918302"},
        {"minute 60",
         at,
         form("1", "1", "1990", "12", "60"),
         "59\r",
         {"18,28"},
         {"MINUTE 0-59 ONLY"},
         "01000N01000E0101199012590101199007291"},
        {"type 4 after a date: asked again with the error line blank",
         at,
         form("1", "1", "1581", "12", "0", "4"),
         "1990\r3\r",
         {"16,28", "20,29"},
         {"YEAR 1582-9999 ONLY", ""},
         "01000N01000E0101199012000101199006303"},
        {"05:29 on 1 March 1900",
         at,
         form("1", "3", "1900", "5", "29"),
         "",
         {},
         {},
         "01000N01000E0103190005292802190023591"},
    };
    for (const Case& c : cases) check(c);
}

// A pass goes on to the next entry after an answer without judging that answer; a wrong answer
// waits for the following pass.
TEST(Checks, SeveralWrongEntriesInOnePassThenThePassRunsAgain) {
    // Ten entries are wrong and get ten answers, while longitude minutes 5 and the letter E are
    // right and are not asked. Day 0 is asked even beside month 13, because no month has a day 0.
    // The answer 181 is as wrong as the 180 it replaces, so the latitude comes back once more and
    // takes 12.
    const auto r =
        run(three_cities(), "77\r" + by_hand("P", "180", "75", "x", "200", "5", "E") +
                                form_keys("N", "0", "13", "1500", "25", "60", "4") +
                                // first pass: each wrong entry once; the latitude wrong again
                                "181\r30\rN\r77\r1\r1\r1990\r2\r0\r1\r"
                                // second pass: the latitude alone
                                "12\r");
    const std::vector<std::string> places = r->ask_places();
    EXPECT_EQ(std::vector<std::string>(places.begin() + 9, places.end()),
              (std::vector<std::string>{"9,14", "9,18", "9,21", "9,33", "14,28", "15,28", "16,28",
                                        "17,28", "18,28", "20,29", "9,14"}));
    // Unlike check, this keeps the trailing blanks, so a remnant of an earlier, longer message
    // would make the comparison fail.
    const auto error_at = [&](std::size_t ask) {
        return columns(r->console.asks[ask].screen, 24, 52, 29);
    };
    EXPECT_EQ(error_at(9), "CORRECT RANGE FOR LAT/LONG IS");
    EXPECT_EQ(error_at(10), "CORRECT RANGE 1-59           ");
    EXPECT_EQ(error_at(11), "N OR S ONLY ALLOWED          ");
    EXPECT_EQ(error_at(12), "CORRECT RANGE FOR LAT/LONG IS");
    EXPECT_EQ(error_at(13), "DAY NOT IN MONTH             ");  // nothing of the longer one
    EXPECT_EQ(error_at(17), "MINUTE 0-59 ONLY             ");
    EXPECT_EQ(error_at(18), std::string(29, ' '));             // the type: no message
    EXPECT_EQ(error_at(19), "CORRECT RANGE FOR LAT/LONG IS");  // second pass
    // The answers give 02:00 IST on 1 January 1990, which is 20:30 GMT on 31 December 1989.
    // Latitude 12 comes from the second pass and its minutes 30 from the first.
    EXPECT_EQ(r->record.text().substr(48), "01230N07705E0101199002003112198920301");
}

}  // namespace
}  // namespace birthform
