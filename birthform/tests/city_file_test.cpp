// The city file: key order, refused lines with their numbers, and the shipped file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "birthform/city_file.h"

namespace birthform {
namespace {

// Returns what read returns: an empty text on success, otherwise the reason with the line number.
std::string read_text(CityFile& file, const std::string& text) {
  std::istringstream in(text);
  return file.read(in);
}

// One input also covers a blank line, which is skipped, a CR LF line end, and a last line without
// any line end.
TEST(CityFile, ReadInKeyOrderWhateverTheOrderOfTheLines) {
  CityFile file;
  ASSERT_EQ(read_text(file,
                      "42SURAT          02110N07250E\n"
                      "\n"
                      "05BANGALORE      01258N07736E\r\n"
                      "17JAIPUR         02655N07547E"),  // no line end on the last
            "");
  std::string codes;
  // The keys are numbers, so code 05 prints as 5.
  for (const auto& [code, record] : file.records()) codes += std::to_string(code) + " ";
  EXPECT_EQ(codes, "5 17 42 ");
  // An ASSERT, because the next check dereferences the pointer.
  ASSERT_NE(file.find(5), nullptr);
  EXPECT_EQ(*file.find(5), "05BANGALORE      01258N07736E");  // carriage return dropped
  // The name field keeps its full 15 columns, trailing blanks included.
  EXPECT_EQ(city_field(*file.find(17), city::name), "JAIPUR         ");
  EXPECT_EQ(file.find(6), nullptr);
}

TEST(CityFile, RefusesALineThatDoesNotFitWithItsNumber) {
  struct Case {
    const char* bad_line;
    const char* message;
  };
  const Case cases[] = {
      {"05BANGALORE      01258N07736", "line 2: a city record has 29 characters, this line has 28"},
      {"05BANGALORE      01258N07736EX", "line 2: a city record has 29 characters, this line has 30"},
      {"5 BANGALORE      01258N07736E", "line 2: the city code (columns 1-2) must be 2 digits"},
      {"05BANGALORE      0125 N07736E", "line 2: the latitude minutes (columns 21-22) must be 2 digits"},
      {"05BANGALORE      -1258N07736E", "line 2: the latitude degrees (columns 18-20) must be 3 digits"},
      {"05BANGALORE      01258N0773xE", "line 2: the longitude minutes (columns 27-28) must be 2 digits"},
      {"05BANGALORE      01258n07736E", "line 2: column 23 must be N or S"},
      {"05BANGALORE      01258N07736X", "line 2: column 29 must be E or W"},
      {"05BANG\tLORE      01258N07736E", "line 2: the city name (columns 3-17) must be printable characters"},
      {"01AGRA AGAIN     02711N07800E", "line 2: city code 01 is already used on line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad_line);
    CityFile file;
    EXPECT_EQ(read_text(file, std::string("01AGRA           02711N07800E\n") + c.bad_line +
                                  "\n02AHMEDABAD      02301N07234E\n"),
              c.message);
    // The correct first line is not kept either: a refused file leaves no records at all.
    EXPECT_TRUE(file.records().empty());
  }
}

// The shipped file: at least 30 cities of India, each inside the country's bounds.
TEST(CityFile, ShippedFileHoldsIndianCities) {
  std::ifstream in(SHIPPED_CITY_FILE);
  ASSERT_TRUE(in) << SHIPPED_CITY_FILE;
  CityFile file;
  ASSERT_EQ(file.read(in), "");
  EXPECT_GE(file.records().size(), 30u);
  // stoi reads base 10, so a leading zero as in 012 does no harm, and read has already refused
  // non-digits.
  auto number = [](const std::string& r, Span s) { return std::stoi(std::string(city_field(r, s))); };
  for (const auto& [code, r] : file.records()) {
    SCOPED_TRACE(r);
    const double lat = number(r, city::lat_deg) + number(r, city::lat_min) / 60.0;
    const double lon = number(r, city::long_deg) + number(r, city::long_min) / 60.0;
    EXPECT_EQ(city_field(r, city::lat_hemisphere), "N");
    EXPECT_EQ(city_field(r, city::long_hemisphere), "E");
    // Checked apart from the bounds because the sum would hide it: 12 degrees 75 minutes gives
    // 13.25, well inside the country.
    EXPECT_LT(number(r, city::lat_min), 60);
    EXPECT_LT(number(r, city::long_min), 60);
    EXPECT_TRUE(lat > 8.0 && lat < 35.5 && lon > 68.0 && lon < 97.5) << lat << " " << lon;
  }
}

}  // namespace
}  // namespace birthform
