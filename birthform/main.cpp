// birthform: the full-screen birth-data form. Reads the city file OUTFLE (or the file named
// by BIRTHFORM_CITIES), takes one person's birth data on the 25 x 80 screen, works out the
// time in GMT and appends one 85-character record to SCREEN.DAT.
//
// Exit status: 0 record written; 1 Esc pressed; 130 Ctrl-C (nothing written in either
// case); 2 no usable terminal, or the city file or SCREEN.DAT could not be used (the reason
// on standard error, nothing drawn before a start-up failure).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "birthform/birth_record.h"
#include "birthform/city_file.h"
#include "birthform/entry_screen.h"
#include "birthform/record_file.h"
#include "platform/screen/cells.h"
#include "platform/screen/form.h"
#include "platform/screen/terminal.h"

namespace {

constexpr int kFailureStatus = 2;
constexpr const char* kCityFile = "OUTFLE";
constexpr const char* kCityFileVariable = "BIRTHFORM_CITIES";
constexpr const char* kRecordFile = "SCREEN.DAT";

int fail(const std::string& message) {
  std::cerr << "birthform: " << message << '\n';
  return kFailureStatus;
}

}  // namespace

int main() {
  using namespace birthform;

  if (const std::string problem = screenio::terminal_problem(); !problem.empty()) {
    return fail(problem);
  }

  const char* city_path = std::getenv(kCityFileVariable);
  if (city_path == nullptr || *city_path == '\0') city_path = kCityFile;
  CityFile cities;
  {
    std::ifstream in(city_path);
    if (!in) return fail(std::string("cannot open the city file ") + city_path);
    if (const std::string fault = cities.read(in); !fault.empty()) {
      return fail(std::string("city file ") + city_path + ", " + fault);
    }
  }

  if (const std::string fault = open_record_file(kRecordFile); !fault.empty()) {
    return fail(fault);
  }
  screenio::Terminal::set_signal_cleanup(abandon_record_file);

  screenio::CellBuffer screen;
  BirthRecord record;
  try {
    screenio::Terminal terminal;
    enter_birth_data(terminal, screen, cities, record);
    const std::string fault = append_record(record.text());
    terminal.restore();
    if (!fault.empty()) return fail(fault);
  } catch (const screenio::Abandoned& a) {
    abandon_record_file();
    return a.exit_status;
  } catch (const std::exception& e) {
    abandon_record_file();
    return fail(e.what());
  }
  // The review form stays on the screen once the full-screen mode is left.
  std::string review = screen.text();
  review.erase(review.find_last_not_of('\n') + 1);
  std::cout << review << '\n';
  return 0;
}
