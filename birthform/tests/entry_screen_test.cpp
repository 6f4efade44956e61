// The whole entry screen driven by scripted keys on the in-memory 25 x 80 screen: the city
// list, both branches of the look-up, the checking passes, the GMT fields, the record and
// the forms as shown.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "birthform/entry_screen.h"
#include "platform/screen/scripted_console.h"

namespace birthform {
namespace {

using screenio::Abandoned;
using screenio::CellBuffer;
using screenio::ScriptedConsole;

CityFile cities_from(const std::string& text) {
  CityFile file;
  std::istringstream in(text);
  EXPECT_EQ(file.read(in), "");
  return file;
}

// Cities 01 to n, named CITY01..., written in reverse order.
CityFile numbered_cities(int n) {
  std::string text;
  for (int i = n; i >= 1; --i) {
    char line[64];
    std::snprintf(line, sizeof line, "%02dCITY%02d         01000N07000E\n", i, i);
    text += line;
  }
  return cities_from(text);
}

const CityFile& three_cities() {
  static const CityFile file = cities_from(
      "17JAIPUR         02655N07547E\n"
      "05BANGALORE      01258N07736E\n"
      "09CHENNAI        01305N08016E\n");
  return file;
}

// Keys for the form: each field typed over, Tab between them, Enter at the end.
std::string form_keys(const std::string& name, const std::string& day, const std::string& month,
                      const std::string& year, const std::string& hour,
                      const std::string& minute, const std::string& type) {
  return name + "\t" + day + "\t" + month + "\t" + year + "\t" + hour + "\t" + minute + "\t" +
         type + "\r";
}

// Keys for the place and coordinates typed one by one.
std::string by_hand(const std::string& place, const std::string& lat_deg,
                    const std::string& lat_min, const std::string& ns,
                    const std::string& long_deg, const std::string& long_min,
                    const std::string& ew) {
  return place + "\r" + lat_deg + "\r" + lat_min + "\r" + ns + "\r" + long_deg + "\r" +
         long_min + "\r" + ew + "\r";
}

struct Run {
  explicit Run(std::string script) : console(std::move(script)) {}
  ScriptedConsole console;
  CellBuffer screen;
  BirthRecord record;

  // Where each acceptance began, as "line,column".
  std::vector<std::string> ask_places() const {
    std::vector<std::string> out;
    for (const auto& a : console.asks) {
      out.push_back(std::to_string(a.line) + "," + std::to_string(a.column));
    }
    return out;
  }
};

std::unique_ptr<Run> run(const CityFile& cities, const std::string& script) {
  auto r = std::make_unique<Run>(script);
  enter_birth_data(r->console, r->screen, cities, r->record);
  EXPECT_TRUE(r->console.script_used_up());
  return r;
}

// One line of a screen text (1-based).
std::string line_of(const std::string& text, int line) {
  std::istringstream in(text);
  std::string s;
  for (int i = 0; i < line; ++i) std::getline(in, s);
  return s;
}

std::string columns(const std::string& text, int line, int column, int width) {
  std::string s = line_of(text, line);
  s.resize(80, ' ');
  return s.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
}

TEST(EntryScreen, CityFromTheFileGivesTheRecordAndTheForms) {
  const auto r = run(three_cities(), "5\r" + form_keys("RAMA KRISHNA", "15", "8", "1947", "5",
                                                     "29", "1"));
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
  using screenio::Attr;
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
  const auto r = run(numbered_cities(50), "49\r" + form_keys("B", "2", "2", "1999", "6", "0", "1"));
  EXPECT_EQ(r->record.get(field::place), "CITY49                  ");
}

TEST(EntryScreen, UnknownCodeAsksPlaceAndCoordinatesOneByOne) {
  const auto r = run(three_cities(), "42\r" + by_hand("MY VILLAGE", "11", "5", "N", "76", "59", "E") +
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
TEST(EntryScreen, ChecksAskAgain) {
  struct Case {
    const char* what;
    std::string coordinates;        // typed by hand
    std::string form;               // the form
    std::string again;              // the answers asked again
    std::vector<std::string> asks;  // acceptances after the form
    std::string error_line;         // columns 52-80 of line 24 at the first ask again
    std::string stored;             // latitude degrees to type, as stored
  };
  const std::string ok_form = form_keys("N", "1", "3", "1992", "5", "30", "1");
  const Case cases[] = {
      {"latitude 0 0 accepted", by_hand("P", "0", "0", "N", "0", "0", "E"), ok_form, "", {}, "",
       "00000N00000E0103199205300103199200001"},
      {"latitude 180 asked again", by_hand("P", "180", "0", "S", "179", "59", "W"), ok_form,
       "90\r", {"9,14"}, "CORRECT RANGE FOR LAT/LONG IS",
       "09000S17959W0103199205300103199200001"},
      {"latitude minutes 60", by_hand("P", "10", "60", "N", "10", "0", "E"), ok_form, "59\r",
       {"9,18"}, "CORRECT RANGE 1-59", "01059N01000E0103199205300103199200001"},
      {"small n refused", by_hand("P", "10", "0", "n", "10", "0", "E"), ok_form, "N\r",
       {"9,21"}, "N OR S ONLY ALLOWED", "01000N01000E0103199205300103199200001"},
      {"longitude 180", by_hand("P", "10", "0", "N", "180", "0", "E"), ok_form, "80\r",
       {"9,33"}, "CORRECT RANGE FOR LAT/LONG IS", "01000N08000E0103199205300103199200001"},
      {"longitude minutes 99", by_hand("P", "10", "0", "N", "10", "99", "E"), ok_form, "1\r",
       {"9,37"}, "CORRECT RANGE 1-59", "01000N01001E0103199205300103199200001"},
      {"small e refused", by_hand("P", "10", "0", "N", "10", "0", "e"), ok_form, "E\r",
       {"9,40"}, "E OR W ONLY ALLOWED", "01000N01000E0103199205300103199200001"},
      {"type 4 asked again without a message", by_hand("P", "10", "0", "N", "10", "0", "E"),
       form_keys("N", "1", "3", "1992", "5", "30", "4"), "3\r", {"20,29"}, "",
       "01000N01000E0103199205300103199200003"},
      {"day 0, month 13, year 1581, hour 25, minute 60",
       by_hand("P", "10", "0", "N", "10", "0", "E"),
       form_keys("N", "0", "13", "1581", "25", "60", "1"), "31\r12\r1582\r24\r0\r",
       {"14,28", "15,28", "16,28", "17,28", "18,28"}, "",
       "01000N01000E3112158224003112158218301"},
      {"24:00 accepted", by_hand("P", "10", "0", "N", "10", "0", "E"),
       form_keys("N", "31", "12", "1999", "24", "0", "2"), "", {}, "",
       "01000N01000E3112199924003112199918302"},
      {"05:29 on 1 March 1900", by_hand("P", "10", "0", "N", "10", "0", "E"),
       form_keys("N", "1", "3", "1900", "5", "29", "1"), "", {}, "",
       "01000N01000E0103190005292802190023591"},
  };
  constexpr std::size_t kBeforeChecks = 9;  // code, seven by hand, the form
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = run(three_cities(), "77\r" + c.coordinates + c.form + c.again);
    const std::vector<std::string> places = r->ask_places();
    ASSERT_GE(places.size(), kBeforeChecks);
    EXPECT_EQ(std::vector<std::string>(places.begin() + kBeforeChecks, places.end()), c.asks);
    if (!c.asks.empty()) {
      std::string error = columns(r->console.asks[kBeforeChecks].screen, 24, 52, 29);
      error.erase(error.find_last_not_of(' ') + 1);
      EXPECT_EQ(error, c.error_line);
    }
    EXPECT_EQ(r->record.text().substr(48), c.stored);
  }
}

TEST(EntryScreen, SeveralWrongEntriesInOnePassThenThePassRunsAgain) {
  const auto r = run(three_cities(),
                     "77\r" + by_hand("P", "180", "75", "n", "200", "5", "E") +
                         form_keys("N", "0", "13", "1500", "25", "60", "4") +
                         // first pass: each wrong entry once; the latitude wrong again
                         "181\r30\rN\r77\r1\r1\r1990\r2\r0\r1\r"
                         // second pass: the latitude alone
                         "12\r");
  const std::vector<std::string> places = r->ask_places();
  EXPECT_EQ(std::vector<std::string>(places.begin() + 9, places.end()),
            (std::vector<std::string>{"9,14", "9,18", "9,21", "9,33", "14,28", "15,28",
                                      "16,28", "17,28", "18,28", "20,29", "9,14"}));
  const auto error_at = [&](std::size_t ask) {
    return columns(r->console.asks[ask].screen, 24, 52, 29);
  };
  EXPECT_EQ(error_at(9), "CORRECT RANGE FOR LAT/LONG IS");
  EXPECT_EQ(error_at(10), "CORRECT RANGE 1-59           ");
  EXPECT_EQ(error_at(11), "N OR S ONLY ALLOWED          ");
  EXPECT_EQ(error_at(12), "CORRECT RANGE FOR LAT/LONG IS");
  EXPECT_EQ(error_at(13), std::string(29, ' '));  // blanked before the date checks
  EXPECT_EQ(error_at(19), "CORRECT RANGE FOR LAT/LONG IS");  // second pass
  EXPECT_EQ(r->record.text().substr(48), "01230N07705E0101199002003112198920301");
}

TEST(EntryScreen, EscAndCtrlCAbandonAnywhere) {
  struct Case {
    std::string script;
    int status;
  };
  const Case cases[] = {
      {"\x1b", 1},                                              // at the city code
      {"\x03", 130},
      {"42\rMY PL\x1b\xff", 1},                                  // typing the place
      {"5\rRAMA\t1\x03", 130},                                   // in the form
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
