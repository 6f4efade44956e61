// mkxyz1's command line. Options with a value take it as "--lat DEG" or "--lat=DEG". The
// instant is universal time, or Indian Standard Time (UT + 5h30m) with --ist, converted
// across a change of date if need be; the span of years is checked on the universal
// instant, the one the record holds.
#include "ephem/mkxyz1/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "ephem/calendar.h"
#include "ephem/command_line.h"

namespace mkxyz1 {

namespace {

constexpr int kIstMinutes = 330;  // Indian Standard Time is UT + 5h30m
constexpr int kMinutesPerDay = 1440;

// The value is read with strtod and must fill the whole string, so "12N" is refused. The open flag
// excludes both bounds, otherwise both are allowed. The output is written only on success, so a
// refused value leaves the caller's field as it was.
bool parse_number(const std::string& s, double lo, double hi, bool open, double& out) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The errno test catches a value out of range for a double, such as 1e999, which is why errno
    // is cleared before the call. The isfinite test is still needed because strtod accepts "inf"
    // and "nan" without setting errno.
    if (end == s.c_str() || *end != '\0' || errno != 0 || !std::isfinite(v)) return false;
    if (open ? !(v > lo && v < hi) : !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

// Exactly n digits at s[pos..].
bool digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
    if (pos + n > s.size()) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        // Callers ask for at most four digits, so the value stays within 9999 and cannot overflow.
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// The fields' ranges, with the reason for the first one out of range.
bool check_fields(const TypedInstant& t, std::string& why) {
    const std::string at = t.text + ": ";
    if (t.month < 1 || t.month > 12) {
        why = at + "there is no month " + std::to_string(t.month);
    } else if (t.day < 1) {
        // The digits carry no sign, so the only day below 1 that can get here is 0.
        why = at + "there is no day 0";
    } else if (t.day > ephem::days_in_month(t.year, t.month)) {
        why = at + ephem::month_name(t.month) + " " + std::to_string(t.year) + " has " +
              std::to_string(ephem::days_in_month(t.year, t.month)) + " days";
    } else if (t.hour > 23) {
        why = at + "hour " + std::to_string(t.hour) + " is beyond 23";
    } else if (t.minute > 59) {
        why = at + "minute " + std::to_string(t.minute) + " is beyond 59";
    } else if (t.second > 59) {
        why = at + "second " + std::to_string(t.second) + " is beyond 59";
    } else {
        return true;
    }
    return false;
}

// The universal instant of an instant of Indian Standard Time.
void ist_to_universal(Instant& at) {
    // Date and time become one count of minutes, so taking off 330 carries through hour, day,
    // month and year together. The seconds stay as they are because the offset is a whole number
    // of minutes.
    long minutes = ephem::days_from_civil(at.year, at.month, at.day) * kMinutesPerDay +
                   at.hour * 60 + at.minute - kIstMinutes;
    // Integer division truncates toward zero, so a negative count is shifted first to round down.
    // At 00:00 on day 0 the count is -330, and (-330 - 1439) / 1440 gives day -1. The remainder is
    // then -330 + 1440 = 1110 minutes, or 18:30 of the day before.
    const long day = (minutes >= 0 ? minutes : minutes - (kMinutesPerDay - 1)) / kMinutesPerDay;
    minutes -= day * kMinutesPerDay;
    const ephem::CivilDate c = ephem::civil_from_days(day);
    at.year = c.year, at.month = c.month, at.day = c.day;
    at.hour = static_cast<int>(minutes / 60);
    at.minute = static_cast<int>(minutes % 60);
}

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The instant to write, or the reason it is refused.
bool instant_to_write(const TypedInstant& t, bool ist, Instant& at, std::string& why) {
    if (t.z && ist) {
        why = t.text + "Z: Z marks universal time, but --ist was given";
        return false;
    }
    at.year = t.year, at.month = t.month, at.day = t.day;
    at.hour = t.hour, at.minute = t.minute, at.second = t.second;
    // The label keeps the time as typed, not the converted one. The longest, such as
    // "1947-08-15T00:00:00 IST", has 23 characters and fits the record's 24-byte name.
    at.label = t.text + (ist ? " IST" : " UT");
    if (ist) {
        at.zone_hours = 5.5;
        ist_to_universal(at);
    }
    // The year is tested after the conversion. 1600-01-01T00:00 IST becomes 1599-12-31T18:30 and
    // is refused, while 2401-01-01T05:00 IST becomes 2400-12-31T23:30 and is accepted.
    if (at.year >= kFirstYear && at.year <= kLastYear) return true;
    const std::string span = std::to_string(kFirstYear) + "-" + std::to_string(kLastYear);
    if (ist) {
        why = t.text + " IST: in universal time " + std::to_string(at.year) + "-" + two(at.month) +
              "-" + two(at.day) + "T" + two(at.hour) + ":" + two(at.minute) +
              ", outside the years " + span;
    } else {
        why = t.text + ": the year " + std::to_string(at.year) + " is outside " + span;
    }
    return false;
}

// --lat or --lon at argv[i]: false when it is neither; else true, with the value taken into
// the place, or the reason it is refused in `why`.
bool place_option(int argc, const char* const* argv, int& i, Instant& at, std::string& why) {
    for (const char* name : {"--lat", "--lon"}) {
        bool missing = false;
        const std::optional<std::string> v = ephem::option_value(argc, argv, i, name, missing);
        if (!v) continue;
        const bool lat = std::string_view(name) == "--lat";
        if (missing) {
            why = std::string(name) + " needs a value";
        } else if (!parse_number(*v, lat ? -90 : -180, lat ? 90 : 180, lat,
                                 lat ? at.lat_deg : at.lon_deg)) {
            why = std::string("bad ") + (lat ? "latitude" : "longitude") + " '" + *v + "'";
        }
        return true;
    }
    return false;
}

}  // namespace

bool parse_instant(std::string_view s, TypedInstant& out, std::string& why) {
    // Parsing fills a local copy, so the caller's object changes only when the whole instant is
    // valid.
    TypedInstant t;
    t.z = !s.empty() && s.back() == 'Z';
    const std::string_view body = t.z ? s.substr(0, s.size() - 1) : s;
    t.text = std::string(body);
    const std::size_t n = body.size();
    // The length is tested first, and the && chain stops at the first failure, so no index runs
    // past the end of the text. Lengths 10, 16 and 19 are the date, the date with minutes and the
    // date with seconds. Parts not given stay 0, which makes a bare date midnight.
    const bool form = (n == 10 || n == 16 || n == 19) && body[4] == '-' && body[7] == '-' &&
                      digits(body, 0, 4, t.year) && digits(body, 5, 2, t.month) &&
                      digits(body, 8, 2, t.day) &&
                      (n == 10 || (body[10] == 'T' && body[13] == ':' &&
                                   digits(body, 11, 2, t.hour) && digits(body, 14, 2, t.minute))) &&
                      (n != 19 || (body[16] == ':' && digits(body, 17, 2, t.second)));
    if (!form) {
        why = std::string(s) +
              ": not an instant; give YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS";
        return false;
    }
    if (!check_fields(t, why)) return false;
    out = t;
    return true;
}

Mkxyz1Command parse_mkxyz1_command(int argc, const char* const* argv) {
    Mkxyz1Command c;
    auto refuse = [&c](std::string why) {
        c.kind = Mkxyz1Command::Refused;
        c.why = std::move(why);
        return c;
    };
    // Help and version are recognised only as the sole argument; in longer command lines the loop
    // below refuses them.
    if (argc == 2) {
        const std::string_view only = argv[1];
        if (only == "--help" || only == "-h") c.kind = Mkxyz1Command::Help;
        if (only == "--version") c.kind = Mkxyz1Command::Version;
        if (c.kind != Mkxyz1Command::Write) return c;
    }
    bool ist = false;
    const char* when = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string why;
        // The place options are tried before the test for a leading dash, which would otherwise
        // refuse them as unknown. The index is passed by reference so that an option can also use
        // up the argument after it. If an option is repeated, the last value stands.
        if (place_option(argc, argv, i, c.at, why)) {
            if (!why.empty()) return refuse(why);
        } else if (arg == "--ist") {
            ist = true;
        } else if (arg.rfind("--ist=", 0) == 0) {
            return refuse("--ist takes no value");
        } else if (arg == "--help" || arg == "-h" || arg == "--version") {
            return refuse(std::string(arg) + " stands alone");
        } else if (!arg.empty() && arg[0] == '-') {
            return refuse("unknown option '" + std::string(arg) + "'");
        } else if (when) {
            return refuse("more than one instant given");
        } else {
            when = argv[i];
        }
    }
    // The instant is interpreted only after the loop, so --ist may come before or after it.
    if (!when) return refuse("no instant given");
    TypedInstant typed;
    std::string why;
    // The second call runs only if the first succeeds. It sets the date, time, zone and label,
    // leaving the latitude and longitude already stored in the same object.
    if (!parse_instant(when, typed, why) || !instant_to_write(typed, ist, c.at, why))
        return refuse(why);
    return c;
}

// The text is printed for --help and also after each refusal. Its years and ranges are written out
// by hand, so a change to kFirstYear, kLastYear or the limits in place_option must be repeated
// here.
const char* mkxyz1_usage() {
    return "usage: mkxyz1 [--ist] [--lat DEG] [--lon DEG] INSTANT\n"
           "       mkxyz1 --help | --version\n"
           "  Writes XYZ1.DAT (the input of ephem) in the current directory for INSTANT:\n"
           "  YYYY-MM-DD (midnight), YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS, in universal\n"
           "  time (a trailing Z says so too), or in Indian Standard Time with --ist.\n"
           "  The instant in universal time must lie in the years 1600-2400.\n"
           "  --lat DEG   latitude of the place, north positive, -90 < DEG < 90 (default 0)\n"
           "  --lon DEG   longitude of the place, east positive, -180..180 (default 0)\n"
           "  Options take their value as --lat DEG or --lat=DEG.\n";
}

std::string mkxyz1_version() { return std::string("mkxyz1 ") + EPHEM_VERSION; }

}  // namespace mkxyz1
