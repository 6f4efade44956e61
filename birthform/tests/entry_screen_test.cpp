// The whole entry screen driven by scripted keys on the in-memory 25 x 80 screen: the city
// list, both branches of the look-up, the GMT fields, the record and the forms as shown
// (the checking passes are in checks_test.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "screen_script.h"

namespace birthform {
namespace {

using namespace screen_script;

TEST(EntryScreen, CityFromTheFileGivesTheRecordAndTheForms) {
    const auto r =
        run(three_cities(), "5\r" + form_keys("RAMA KRISHNA", "15", "8", "1947", "5", "29", "1"));
    EXPECT_EQ(r->record.text(),
              "RAMA KRISHNA            BANGALORE               01258N07736E"
              "1508194705291408194723591");

    // The entry form over the city list, as the form is offered: line 20 of the list was
    // blanked with the code prompt, and the name field is being edited.
    ASSERT_EQ(r->console.asks.size(), 2u);
    EXPECT_EQ(r->console.asks[1].screen,
              "                                          !05 BANGALORE\n"
              "                                          !09 CHENNAI\n"
              "             HOROSCOPE DATA ENTRY SCREEN  !17 JAIPUR\n"
              "                                          !\n"
              "   Name:                                  !\n"
              "                                          !\n"
              "   Place of birth:BANGALORE               !\n"
              "                                          !\n"
              "   Latitude: 012 58 N Longitude 077 36 E  !\n"
              "                                          !\n"
              "                                          !\n"
              "                          IST   GMT       !\n"
              "                                          !\n"
              "                  Day:     00    00       !\n"
              "                Month:     00    00       !\n"
              "                 Year:     0000  0000     !\n"
              "                 Hour:     00    00       !\n"
              "                  Min:     00    00       !\n"
              "                                          !\n"
              "        Type '1'            0\n"
              "                                          !\n"
              "        and press Enter                   !\n"
              "                                          !\n"
              "                                          !\n"
              "\n");

    // The review form on a cleared screen.
    EXPECT_EQ(r->screen.text(),
              "\n"
              "\n"
              "             HOROSCOPE DATA ENTRY SCREEN\n"
              "\n"
              "   Name:          RAMA KRISHNA\n"
              "\n"
              "   Place of birth:BANGALORE\n"
              "\n"
              "   Latitude: 012 58 N Longitude 077 36 E\n"
              "\n"
              "\n"
              "                          IST   GMT\n"
              "\n"
              "                  Day:     15    14\n"
              "                Month:     08    08\n"
              "                 Year:     1947  1947\n"
              "                 Hour:     05    23\n"
              "                  Min:     29    59\n"
              "\n"
              "        Type '1'            1\n"
              "\n"
              "        and press Enter\n"
              "\n"
              "\n"
              "\n");
    EXPECT_EQ(r->console.last_shown(), r->screen);
    // Attributes: the title, the headings and the name and place fields have their own.
    using platform::screen::Attr;
    EXPECT_EQ(r->screen.cell(3, 14).attr, Attr::title);
    EXPECT_EQ(r->screen.cell(12, 27).attr, Attr::heading);
    EXPECT_EQ(r->screen.cell(12, 33).attr, Attr::heading);
    EXPECT_EQ(r->screen.cell(5, 19).attr, Attr::field);
    EXPECT_EQ(r->screen.cell(7, 19).attr, Attr::field);
    EXPECT_EQ(r->screen.cell(22, 9).attr, Attr::instruction);
    EXPECT_EQ(r->screen.cell(9, 14).attr, Attr::normal);
}

TEST(EntryScreen, CityCodePromptAndItsPlace) {
    const auto r = run(three_cities(), "09\r" + form_keys("A", "1", "1", "2000", "12", "0", "2"));
    const std::string& first = r->console.asks[0].screen;
    EXPECT_EQ(columns(first, 20, 5, 34), "Please enter code of city of birth");
    EXPECT_EQ(r->ask_places()[0], "20,50");
    EXPECT_EQ(r->record.get(field::place), "CHENNAI                 ");
    EXPECT_EQ(r->record.text().substr(48), "01305N08016E0101200012000101200006302");
}

TEST(EntryScreen, CityListColumns) {
    struct Case {
        int cities;
        std::vector<std::string> lines;  // columns 43-80 of lines 1, 6, 7, 10, 11, 24
    };
    const Case cases[] = {
        {30,
         {"!01 CITY01         25 CITY25", "!06 CITY06         30 CITY30", "!07 CITY07",
          "!10 CITY10", "!11 CITY11", "!24 CITY24"}},
        {10, {"!01 CITY01", "!06 CITY06", "!07 CITY07", "!10 CITY10", "!", "!"}},
        {50,
         {"!01 CITY01         25 CITY25", "!06 CITY06         30 CITY30",
          "!07 CITY07         31 CITY31", "!10 CITY10         34 CITY34",
          "!11 CITY11         35 CITY35", "!24 CITY24         48 CITY48"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cities);
        CellBuffer screen;
        show_city_list(screen, numbered_cities(c.cities));
        const int lines[] = {1, 6, 7, 10, 11, 24};
        for (int i = 0; i < 6; ++i) {
            std::string got = screen.row(lines[i]).substr(42);
            got.erase(got.find_last_not_of(' ') + 1);
            EXPECT_EQ(got, c.lines[static_cast<std::size_t>(i)]) << "line " << lines[i];
            EXPECT_EQ(screen.row(lines[i]).substr(0, 42), std::string(42, ' '));
        }
    }
    // A city past the 48 shown is still found by its code.
    const auto r =
        run(numbered_cities(50), "49\r" + form_keys("B", "2", "2", "1999", "6", "0", "1"));
    EXPECT_EQ(r->record.get(field::place), "CITY49                  ");
}

TEST(EntryScreen, UnknownCodeAsksPlaceAndCoordinatesOneByOne) {
    const auto r =
        run(three_cities(), "42\r" + by_hand("MY VILLAGE", "11", "5", "N", "76", "59", "E") +
                                form_keys("SITA", "1", "1", "1990", "2", "0", "3"));
    EXPECT_EQ(r->ask_places(), (std::vector<std::string>{"20,50", "7,19", "9,14", "9,18", "9,21",
                                                         "9,33", "9,37", "9,40", "5,19"}));
    EXPECT_EQ(r->record.text(),
              "SITA                    MY VILLAGE              01105N07659E"
              "0101199002003112198920303");
    // While the place is typed the city list is still there.
    EXPECT_EQ(columns(r->console.asks[1].screen, 1, 43, 13), "!05 BANGALORE");
}

// The checking passes: what is asked again, where, with which error line.

// A name and a place in UTF-8: each stored in its 24 bytes, a text too long cut at its last
// whole character and padded with blanks, the fields after them in their columns, on the
// forms each field as wide as ever.
TEST(EntryScreen, Utf8NameAndPlaceKeepTheirBytesAndColumns) {
    const std::string chennai =  // Malayalam, six characters of three bytes
        "\xe0\xb4\x9a\xe0\xb5\x86\xe0\xb4\xa8\xe0\xb5\x8d\xe0\xb4\xa8\xe0\xb5\x88";
    const std::string name = "J\xc3\xbcrgen M\xc3\xbcller";  // 15 bytes, 13 characters
    // 36 bytes typed into the 24 of the place: cut after the first character of the second
    // word, which ends at byte 22; the next would end at byte 25.
    const auto r = run(three_cities(),
                       "77\r" + by_hand(chennai + " " + chennai, "10", "0", "N", "76", "0", "E") +
                           form_keys(name, "1", "1", "1990", "12", "0", "1"));
    const std::string place = chennai + " " + chennai.substr(0, 3);
    ASSERT_EQ(place.size(), 22u);
    EXPECT_EQ(r->record.get(field::name), name + std::string(9, ' '));
    EXPECT_EQ(r->record.get(field::place), place + "  ");
    EXPECT_EQ(r->record.text().substr(48), "01000N07600E0101199012000101199006301");
    const std::string review = r->screen.text();
    EXPECT_EQ(line_of(review, 5), "   Name:          " + name);
    EXPECT_EQ(line_of(review, 7), "   Place of birth:" + place);
    // The form as offered, over the city list: the place takes 7 columns (the virama joins its
    // letter), the list keeps its column.
    const std::string& form = r->console.asks.back().screen;
    EXPECT_EQ(line_of(form, 7), "   Place of birth:" + place + std::string(43 - 19 - 7, ' ') + "!");
    EXPECT_EQ(r->screen.cell(5, 19 + 23).attr, platform::screen::Attr::field);  // all 24 columns
}

TEST(EntryScreen, EscAndCtrlCAbandonAnywhere) {
    struct Case {
        std::string script;
        int status;
    };
    const Case cases[] = {
        {"\x1b", 1},  // at the city code
        {"\x03", 130},
        {"42\rMY PL\x1b\xff", 1},                                 // typing the place
        {"5\rRAMA\t1\x03", 130},                                  // in the form
        {"77\r" + by_hand("P", "180", "0", "N", "1", "0", "E") +  // asked again
             form_keys("N", "1", "1", "1990", "2", "0", "1") + "1\x1b\xff",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedConsole console(c.script);
        CellBuffer screen;
        BirthRecord record;
        try {
            enter_birth_data(console, screen, three_cities(), record);
            ADD_FAILURE() << "not abandoned";
        } catch (const Abandoned& a) {
            EXPECT_EQ(a.exit_status, c.status);
        }
    }
}

}  // namespace
}  // namespace birthform
