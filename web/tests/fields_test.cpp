// The web program's own check of every field, and the people it builds from the form and
// from the JSON of the API.
#include <gtest/gtest.h>

#include <sstream>

#include "web/fields.h"
#include "web/form_input.h"

namespace web {
namespace {

// Checks how a person's fields get from a query, a form or a JSON body into the columns, and how
// each column is then judged. The builders turn parts and numbers into text and report only what
// they cannot convert; missing or badly formed columns are left to check_person. This complete and
// valid person is the starting point for the tests of check_person, which spoil one or two fields
// of a copy, so that the rejections can come from those alone. The query tests cover the way in
// from the browser and the way back to a link.
Person good_person() {
    return {{"name", "RAMA KRISHNA"}, {"place", "MADRAS"},    {"date", "1947-08-15"},
            {"time", "10:30"},        {"latitude", "13:05N"}, {"longitude", "080:17E"},
            {"options", "000"}};
}

TEST(CheckPerson, EachFieldInItsForms) {
    struct Case {
        const char* field;
        std::string value;
        const char* reason;  // empty: accepted
    };
    // A coordinate may carry a sign or a hemisphere letter but not both, and degrees with minutes
    // need the letter: -12.5 and 13:05N pass, 13:05 and -13N do not. The letter must suit the
    // field, so 80N is no longitude. The two overlong values are one byte above their limits.
    const Case cases[] = {
        {"date", "1990-02-31", ""},  // the range is horo's to check
        {"date", "15-08-1947", "is not a date YYYY-MM-DD"},
        {"date", "1947-8-15", "is not a date YYYY-MM-DD"},
        {"date", "", "is required"},
        {"time", "9:05", ""},
        {"time", "12:30 nazhi", ""},
        {"time", "12:30NAZHI", ""},
        {"time", "10.30", "is not a time HH:MM"},
        {"time", "10:3", "is not a time HH:MM"},
        {"latitude", "-12.5", ""},
        {"latitude", "+13", ""},
        {"latitude", "12.125 s", ""},
        {"latitude", "13:05N", ""},
        {"latitude", "13:05", "is not a latitude"},
        {"latitude", "13:05E", "is not a latitude"},
        {"latitude", "1234.5", "is not a latitude"},
        {"latitude", "-13N", "is not a latitude"},
        {"longitude", "080:17E", ""},
        {"longitude", "-0.5", ""},
        {"longitude", "80W", ""},
        {"longitude", "80N", "is not a longitude"},
        {"options", "310", ""},
        {"options", "", ""},
        {"options", "31", "is not three option digits"},
        {"options", "abc", "is not three option digits"},
        {"name", "", "is required"},
        {"name", "\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\xAE", ""},  // Devanagari
        {"name", "A\nB", "is not text"},
        {"name", "A\x7F", "is not text"},
        {"name", "\xC2\x85", "is not text"},      // C1 control
        {"name", "\xC0\xAF", "is not text"},      // overlong
        {"name", "\xED\xA0\x80", "is not text"},  // a surrogate
        {"name", "\xE0\xA4", "is not text"},      // cut short
        {"name", std::string(97, 'A'), "is longer than 96 bytes"},
        {"place", "", ""},
        {"time", std::string(33, '1'), "is longer than 32 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = '" + c.value + "'");
        Person p = good_person();
        p[c.field] = c.value;
        const Rejections r = check_person(p);
        if (*c.reason == '\0') {
            // The message is built only when the expectation fails, and then there is a first
            // rejection to read.
            EXPECT_TRUE(r.empty()) << r.front().reason;
        } else {
            // Exactly one is wanted: a value that is both too long and badly formed, like the 33
            // digits given as a time, must not be reported twice. Being an ASSERT, it also stops
            // before r[0] is read from an empty list.
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].field, c.field);
            EXPECT_NE(r[0].reason.find(c.reason), std::string::npos) << r[0].reason;
        }
    }
}

TEST(CheckPerson, UnknownColumnAndABadValueAreNotEchoed) {
    Person p = good_person();
    p["trace"] = "1";
    p["name"] = "A\x01";
    // The unknown column is expected ahead of the known field, so the order of the two checks is
    // part of what is tested.
    const Rejections r = check_person(p);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].field, "trace");
    EXPECT_NE(r[0].reason.find("is not a column"), std::string::npos);
    EXPECT_EQ(r[1].field, "name");
    EXPECT_EQ(r[1].value, "");  // a value that is not clean text is not sent back
}

TEST(PersonFromJson, TextAndNumbers) {
    Rejections r;
    const Person p = person_from_json(
        R"({"name":"A","date":"1947-08-15","time":"10:30","latitude":13.08,"longitude":-80.5,"options":5})",
        r);
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(p.at("latitude"), "13.08");
    EXPECT_EQ(p.at("longitude"), "-80.5");
    // A number has lost its leading zeros, so 5 is filled up to three digits and sets only the
    // last option.
    EXPECT_EQ(p.at("options"), "005");

    struct Case {
        const char* body;
        const char* field;
        const char* reason;
    };
    // A body that cannot be read as an object is reported with an empty field name. A null is
    // refused as a value of the wrong type, not treated as a field left out.
    const Case refused[] = {
        {"[1,2]", "", "not a JSON object"},
        {"{\"name\":", "", "not a JSON object"},
        {R"({"name":12})", "name", "must be text"},
        {R"({"latitude":true})", "latitude", "must be text or a number"},
        {R"({"options":1000})", "options", "is not three option digits"},
        {R"({"date":null})", "date", "must be text"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.body);
        Rejections rs;
        person_from_json(c.body, rs);
        // These bodies lack nearly every field, yet one rejection is expected, since a missing
        // field is not this function's concern.
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs[0].field, c.field);
        EXPECT_NE(rs[0].reason.find(c.reason), std::string::npos) << rs[0].reason;
    }
}

cities::CityFile two_cities() {
    cities::CityFile c;
    // In each line the number, the padded name and the coordinates follow one another without
    // separators. 01305N is 13 degrees 5 minutes north and comes out as 013:05N.
    std::istringstream in("01AGRA           02711N07800E\n40MADRAS         01305N08017E\n");
    c.read(in);
    return c;
}

TEST(PersonFromForm, PartsMakeTheColumnsAndACityFillsWhatIsLeftEmpty) {
    const cities::CityFile cities = two_cities();
    struct Case {
        FormValues form;
        Person want;  // the columns compared
        const char* rejected_field;
    };
    // The city fills each coordinate on its own: the second case types a latitude and still gets
    // the longitude of MADRAS. Typed degrees keep their width, so 13 and 2 give 13:02N, while day
    // and month are filled up to two digits. An unknown hemisphere X falls back to E, and a whole
    // date wins over day, month and year. The options are layout, outer and ayanamsa in that
    // order, so 3, 1 and 1 give 311.
    const Case cases[] = {
        {{{"name", "R"},
          {"city", "40"},
          {"day", "5"},
          {"month", "8"},
          {"year", "1947"},
          {"hour", "9"},
          {"minute", "3"}},
         {{"place", "MADRAS"},
          {"latitude", "013:05N"},
          {"longitude", "080:17E"},
          {"date", "1947-08-05"},
          {"time", "09:03"},
          {"options", "000"}},
         nullptr},
        {{{"name", "R"},
          {"city", "40"},
          {"place", "MYLAPORE"},
          {"lat_deg", "13"},
          {"lat_min", "2"},
          {"lat_hem", "N"},
          {"time_kind", "nazhi"},
          {"nazhi", "12"},
          {"vinadi", "30"},
          {"layout", "3"},
          {"outer", "1"},
          {"ayanamsa", "1"}},
         {{"place", "MYLAPORE"},
          {"latitude", "13:02N"},
          {"longitude", "080:17E"},
          {"time", "12:30 nazhi"},
          {"options", "311"}},
         nullptr},
        {{{"lat_deg", "12.5"},
          {"lat_hem", "S"},
          {"long_deg", "77"},
          {"long_min", "30"},
          {"long_hem", "X"}},
         {{"latitude", "12.5S"}, {"longitude", "77:30E"}},
         nullptr},
        {{{"date", "1950-01-01"}, {"day", "3"}, {"month", "3"}, {"year", "1903"}},
         {{"date", "1950-01-01"}},
         nullptr},
        {{{"day", "x"}, {"month", "8"}, {"year", "1947"}}, {}, "date"},
        {{{"hour", "10"}, {"minute", "3o"}}, {}, "time"},
        {{{"city", "99"}}, {}, "place"},
        {{{"city", "../"}}, {}, "place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(form_query(c.form));
        Rejections r;
        const Person p = person_from_form(c.form, cities, r);
        // Only the columns named in the case are compared. A column that was not built makes at()
        // throw, which fails the test.
        for (const auto& [column, value] : c.want) EXPECT_EQ(p.at(column), value) << column;
        if (c.rejected_field == nullptr) {
            EXPECT_TRUE(r.empty());
        } else {
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].field, c.rejected_field);
        }
    }
}

TEST(FormQuery, KnownFieldsOnlyAndEncoded) {
    // Unknown names are dropped and the first value of a repeated name is kept, so neither evil
    // nor second reaches the link.
    const FormValues f =
        form_values({{"name", "A&B=C D"}, {"evil", "x"}, {"name", "second"}, {"day", "1"}});
    EXPECT_EQ(form_query(f), "name=A%26B%3DC%20D&day=1");
}

}  // namespace
}  // namespace web

namespace web {
namespace {

TEST(ParseQuery, AsBrowsersSendForms) {
    // An empty piece between two ampersands gives no entry, while x without an equals sign gives
    // an empty value. Repeated names stay in order, and a percent sign without two hex digits
    // after it is kept as it was sent.
    const Query q = parse_query("name=RAMA+KRISHNA&place=T%C3%A9&&x&name=2&bad=%zz%4&empty=");
    const Query want = {{"name", "RAMA KRISHNA"}, {"place", "T\xC3\xA9"}, {"x", ""}, {"name", "2"},
                        {"bad", "%zz%4"},         {"empty", ""}};
    EXPECT_EQ(q, want);
    EXPECT_EQ(form_values(q).at("name"), "RAMA KRISHNA");  // the first of a field's values
}

}  // namespace
}  // namespace web
