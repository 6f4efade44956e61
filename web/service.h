// What horo-web asks of the computation, and what it gets back: one person in, either the
// reasons the data were refused or the outputs of horo for that person. The web program
// computes nothing itself; every value it shows comes through this interface.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace web {

// One person as the columns of horo's batch CSV, by column name:
//   name, place                  text (UTF-8)
//   date                         YYYY-MM-DD (Indian Standard Time)
//   time                         HH:MM (IST) or NN:VV nazhi (nazhi and vinadi after sunrise)
//   latitude, longitude          decimal degrees with a sign or an N/S (E/W) suffix, or DD:MM
//                                with the suffix
//   options                      the three option digits of the dialogue (000 when absent)
using Person = std::map<std::string, std::string>;

// Why one field was refused, in words: {"date", "1990-02-31", "31 is not a day of February
// 1990"}. field is a column name of Person.
struct Rejection {
    std::string field;
    std::string value;
    std::string reason;

    bool operator==(const Rejection&) const = default;
};
using Rejections = std::vector<Rejection>;

// A square chart drawn as SVG.
struct ChartPicture {
    std::string name;  // "rasi", "navamsa", "bhava"
    std::string svg;   // a standalone SVG document
};

// The values of the sheet's header that the result page shows, as the sheet prints them.
struct SheetHeader {
    std::string name;
    std::string place;
    std::string date;           // IST date of birth, YYYY-MM-DD (after a nazhi time)
    std::string weekday;        // "FRIDAY"
    std::string time;           // IST, HH:MM
    std::string ayanamsa;       // D:MM:SS
    std::string sunrise;        // local mean time, H:MM
    std::string sunset;         // local mean time, H:MM
    std::string sidereal_time;  // H:MM:SS
    std::string nakshatra;      // the Moon's: "PUSHYAMI"
    std::string pada;           // its quarter, "3"
    std::string thithi;         // "CHTRDASI"
    std::string paksha;         // "KRISHNA"

    bool operator==(const SheetHeader&) const = default;
};

// Everything horo writes for one accepted person.
struct Outputs {
    std::string json;                  // the person's JSON object (one line)
    std::string printer;               // the printer's bytes, as in a .prn file
    std::string pdf;                   // the sheets as a PDF document (empty when not made)
    std::vector<ChartPicture> charts;  // rasi, navamsa, and bhava for the 132-column layout
    SheetHeader header;
};

// The computation could not be run (no program, a crash, over its time): not the person's
// fault. reason is for the log; the page says only that the server failed.
struct Failure {
    std::string reason;
};

using Answer = std::variant<Outputs, Rejections, Failure>;

// What a request needs beyond the JSON and the printer's bytes (drawing costs horo most of
// its time: a JSON alone is a third of it).
struct Wanted {
    bool pdf = true;
    bool charts = true;
};

class HoroscopeService {
  public:
    virtual ~HoroscopeService() = default;
    // One person. Called by several request threads at once.
    virtual Answer compute(const Person& person, Wanted wanted = {}) const = 0;
};

}  // namespace web
