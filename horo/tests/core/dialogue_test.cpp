// The driver and the birth-data dialogue, through the real program: typed input on
// standard input, the printer file in a temporary directory, the screen on standard
// output, the stop report on standard error, the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {
namespace {

namespace fs = std::filesystem;

// A file that does not exist reads as the empty string, because the failed stream has nothing to
// insert. Tests that expect an empty printer text rely on this: a run that never opened the
// printer file and one that wrote nothing look alike.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The search resumes one character after each match, so overlapping matches would count too.
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// One finished run. The status stays -1 when the shell itself did not exit normally, a value no
// exit status can take, so it matches neither 0 nor 2.
struct Outcome {
    int status = -1;
    std::string screen, printer, errors;
};

// Each test gets a directory of its own, so tests can run side by side. Runs within one test share
// it and overwrite its files; an Outcome holds copies of the texts, which is why several runs can
// be compared afterwards.
class Horo : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/horo_dialogue_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs horo in the temporary directory with `env` as arguments of env(1) (for example
    // "TZ=UTC"); HORO_PRINTER names printer.prn there unless `env` starts with "-u".
    // With `pipe` the input comes through a pipe instead of the file.
    Outcome horo(const std::string& input, const std::string& env = "", const std::string& args = "",
                 bool pipe = false) {
        {
            // The unnamed stream is destroyed at the end of the statement, which flushes and
            // closes the file before the shell opens it.
            std::ofstream(dir_ / "input.txt", std::ios::binary) << input;
        }
        // Without this, a run that prints nothing would return the sheet of the run before it in
        // the same test.
        fs::remove(dir_ / "printer.prn");
        // env(1) handles its options first and its assignments afterwards, so a HORO_PRINTER=
        // following "-u HORO_PRINTER" would set the variable again.
        const std::string printer = env.rfind("-u", 0) == 0 ? "" : "HORO_PRINTER=printer.prn ";
        // The cd makes relative printer names land in the temporary directory. `env` and `args`
        // are left unquoted so that the shell splits them into words: "--help --version" arrives
        // as two arguments. In the pipe form the shell's status is that of the last command, horo,
        // and not that of cat.
        const std::string cmd = "cd '" + dir_.string() + "' && " + (pipe ? "cat input.txt | " : "") +
                                "env " + env + " " + printer + "'" + HORO_BINARY + "' " + args +
                                (pipe ? "" : " < input.txt") + " > screen.txt 2> errors.txt";
        Outcome r;
        const int rc = std::system(cmd.c_str());
        // system() returns a wait status, not an exit code: exit 2 would come back as 512 without
        // the unpacking. A program killed by a signal usually shows here as 128 plus the signal
        // number, as shells report it.
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        r.screen = read_file(dir_ / "screen.txt");
        r.errors = read_file(dir_ / "errors.txt");
        r.printer = read_file(dir_ / "printer.prn");
        return r;
    }

    fs::path dir_;
};

// One person's five lines; the empty line answers the paper-alignment prompt.
std::string person(const std::string& date, const std::string& time, const std::string& position,
                   const std::string& name = "TEST PERSON", const std::string& place = "MADRAS") {
    // The fields are fixed columns without separators. "001305008017" is 0013 05 0080 17: four
    // columns of degrees and two of minutes, first latitude, then longitude. In the time, columns
    // 1-4 are hours and minutes (or nazhi and vinadi) and columns 5-6 the form, 00 or 99.
    return name + "\n" + place + "\n" + date + "\n" + time + "\n" + position + "\n";
}

TEST_F(Horo, ChecksOfTheTypedData) {
    struct Case {
        const char* what;
        const char* date;
        const char* time;
        const char* position;
        // Decides the expected counts and also whether the alignment prompt has to be answered.
        bool accepted;
        const char* errors;  // standard error: one line per rejected field
    };
    // The rows come mostly in pairs on either side of a limit. The limit on the time depends on
    // the form: 24 fails as hours in form 00, while 60 passes as nazhi in form 99 and 61 fails.
    const Case cases[] = {
        {"29 February 1900 (not a leap year)", "29021900", "103000000", "001305008017", false, "horo: date: 29 is not a day of February 1900\n"},
        {"29 February 2000", "29022000", "103000000", "001305008017", true, ""},
        {"2400 although the prompt names it", "15081947", "240000000", "001305008017", false, "horo: time: 24 is beyond 23 hours\n"},
        {"2359", "15081947", "235900000", "001305008017", true, ""},
        {"60 nazhi", "15081947", "600099000", "001305008017", true, ""},
        {"61 nazhi", "15081947", "610099000", "001305008017", false, "horo: time: 61 is beyond 60 nazhi\n"},
        {"form 55", "15081947", "123055000", "001305008017", false, "horo: time: form 55 is neither 00 (Indian Standard Time) nor 99 (nazhi)\n"},
        {"latitude 0067", "15081947", "103000000", "006700008017", false, "horo: latitude: 67 is beyond 66 degrees\n"},
        {"latitude 0066 59", "15081947", "103000000", "006659008017", true, ""},
        {"longitude -0180", "15081947", "103000000", "001305-18000", false, "horo: longitude: -180 is beyond 179 degrees\n"},
        {"minutes 60", "15081947", "106000000", "001305008017", false, "horo: time: 60 is beyond 59 minutes\n"},
        {"month 13", "15131947", "103000000", "001305008017", false, "horo: date: 13 is not a month (1-12)\n"},
        {"year 1799", "31121799", "103000000", "001305008017", false, "horo: year: 1799 is outside 1800-2000\n"},
        {"day 00", "00081947", "103000000", "001305008017", false, "horo: date: 0 is not a day of August 1947\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A rejected person gets no alignment prompt, so an extra empty line would be taken by the
        // next name prompt as a name.
        const Outcome r = horo(person(c.date, c.time, c.position) + (c.accepted ? "\n" : ""));
        // Rejecting a person is not a stop: the run goes on to the next name and ends normally,
        // with status 0.
        EXPECT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_EQ(count(r.printer, "DATA ERRORS"), c.accepted ? 0 : 1) << r.printer;
        EXPECT_EQ(count(r.printer, "HOROSCOPE OF TEST PERSON"), c.accepted ? 1 : 0);
        // The operator sees only the name prompt again, never the report.
        EXPECT_EQ(count(r.screen, "DATA ERRORS"), 0);
        // Once for this person and once more afterwards, where the input ends.
        EXPECT_EQ(count(r.screen, "NAME( 24 CHARACTERS MAXIMUM)"), 2);
    }
}

TEST_F(Horo, ErrorReportListsTheValuesAsTyped) {
    // The position is -012 30 -070 17: the minus sign takes one of the four columns of degrees.
    // One wrong field, the date, is enough for the report to list them all.
    const Outcome r = horo(person("29021900", "103000000", "-01230-07017"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.errors, "horo: date: 29 is not a day of February 1900\n");
    // The whole text is compared, so this also shows that no part of a sheet was printed.
    EXPECT_EQ(r.printer,
              " DATA ERRORS.   INPUT NEXT DATA\n"
              "  29    2 1900   10   30  -12   30  -70   17\n");
}

TEST_F(Horo, RejectedDataAreForgotten) {
    const Outcome r = horo(read_file(fs::path(HORO_EXAMPLES) / "rejected_then_good.txt"));
    EXPECT_EQ(r.status, 0) << r.errors;
    const auto bad = r.printer.find("DATA ERRORS");
    const auto good = r.printer.find("HOROSCOPE OF KAMALA");
    ASSERT_NE(bad, std::string::npos);
    ASSERT_NE(good, std::string::npos);
    // Both go to the same printer file, in the order in which the persons were typed.
    EXPECT_LT(bad, good);
    EXPECT_NE(r.printer.find("DATE OF BIRTH : 28- 2-1900 WEDNSDAY"), std::string::npos);
}

TEST_F(Horo, SignOfThePositionIsTypedOnTheDegrees) {
    // -000 30 reads as +0 30: the sheet is that of 0 30 north.
    const Outcome minus_zero = horo(person("21061950", "120000000", "-00030008000") + "\n");
    const Outcome plus_zero = horo(person("21061950", "120000000", "000030008000") + "\n");
    EXPECT_EQ(minus_zero.printer, plus_zero.printer);
    // -012 30 is 12.5 south: sunrise and sunset as computed for -12.5 degrees.
    const Outcome south = horo(person("21061950", "120000000", "-01230008000") + "\n");
    // The expected times come from the engine's own function, so this tests how the latitude is
    // read and not the astronomy. Reading it as -12 degrees plus 30 minutes, that is 11.5 south,
    // would move sunrise by nearly two minutes and fail.
    const SunRiseSet s = sun_rise_set(21, 6, 1950, -12.5f);
    const DegMin rise = to_deg_min(s.sunrise), set = to_deg_min(s.sunset);
    char want[64];
    // to_deg_min truncates, and the seconds are dropped here without rounding; the sheet has to do
    // the same for the texts to match.
    std::snprintf(want, sizeof want, "SUNRISE/SUNSET:%3d:%2d/%2d:%2d(LMT)", rise.whole,
                  rise.minutes, set.whole, set.minutes);
    EXPECT_NE(south.printer.find(want), std::string::npos) << want << "\n" << south.printer;
    EXPECT_NE(south.printer, plus_zero.printer);
}

TEST_F(Horo, PlaceKeepsSixteenCharacters) {
    const Outcome r = horo(person("15081947", "103000000", "001305008017", "TEST PERSON",
                              "ABCDEFGHIJKLMNOPQRSTUVWX") +
                       "\n");
    // Of the 24 letters typed, A to X, the 16 up to P must stand complete and be followed by a
    // blank. The next check makes sure that Q follows nowhere else on the sheet.
    EXPECT_NE(r.printer.find(": ABCDEFGHIJKLMNOP "), std::string::npos) << r.printer;
    EXPECT_EQ(r.printer.find("ABCDEFGHIJKLMNOPQ"), std::string::npos);
}

TEST_F(Horo, HeaderInBothLayouts) {
    const Outcome narrow = horo(read_file(fs::path(HORO_EXAMPLES) / "one_person.txt"));
    EXPECT_EQ(narrow.status, 0);
    // The 20 characters are "SID.TIME" (8) and " :  7:52:12" with its newline (12), so the
    // comparison ends with that line. If the label were missing, npos + 20 would wrap to 19 and
    // the short text would fail to match.
    EXPECT_EQ(narrow.printer.substr(0, narrow.printer.find("SID.TIME") + 20),
              "                         HOROSCOPE OF RAMA KRISHNA            \n"
              "\n"
              "DATE OF BIRTH : 15- 8-1947 FRIDAY      TIME     : 10:30 HRS(IST)\n"
              "PLACE         : MADRAS                 AYANAMSA : 23: 7:22\n"
              "SUNRISE/SUNSET:  5:50/18:18(LMT)       SID.TIME :  7:52:12\n");

    // The 1 in column 7 of the time asks for the wide layout. The cut below looks for " HRS" with
    // a newline after it, which the earlier " HRS(IST)" does not match.
    const Outcome wide = horo(person("15081947", "103000100", "001305008017", "RAMA KRISHNA") + "\n");
    EXPECT_EQ(wide.printer.substr(0, wide.printer.find(" HRS\n") + 5),
              std::string(55, ' ') + "HOROSCOPE OF RAMA KRISHNA            \n"
              "\n"
              "DATE OF BIRTH : 15- 8-1947 FRIDAY             TIME       : 10:30 HRS(IST)"
              "                PLACE          : MADRAS          \n"
              "AYANAMSA      : 23: 7:22                      SUNRISE/SET:  5:50/18:18(LMT)"
              "              SIDEREAL TIME :  7:52:12 HRS\n");
    // The alignment prompt comes before the header, on the screen.
    EXPECT_EQ(count(narrow.screen, "ALIGN THE TOP OF THE PAGE WITH THE PRINT HEAD & PRESS ANY KEY"), 1);
}

// A nazhi is 24 minutes, 60 to the day, so after a sunrise near 6 h a count beyond about 45 passes
// midnight. Day, month, year and weekday must then all move on together.
TEST_F(Horo, NazhiTimePassesMidnightOnTheLastDayOfTheYear) {
    const Outcome r = horo(read_file(fs::path(HORO_EXAMPLES) / "nazhi_new_year.txt"));
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.printer.find("DATE OF BIRTH :  1- 1-1951 MONDAY      TIME     :  5:15 HRS(IST)"),
              std::string::npos)
        << r.printer;
}

// In numbers: sunrise at 40 S is near 4:40 local time, 30 vinadi are 12 minutes, and local time at
// 175 E is 6 h 10 min ahead of the Indian clock (92.5 degrees / 15). That gives about -1:20,
// printed as some 22:40 of the day before.
TEST_F(Horo, NazhiTimeFarEastMovesTheDateBack) {
    // 0 nazhi 30 vinadi after sunrise at 175 E on 1 January 1990 is before midnight of
    // 31 December by the Indian clock; the time must never print negative.
    const Outcome r = horo(person("01011990", "003099000", "-04000017500") + "\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    const auto at = r.printer.find("DATE OF BIRTH :");
    ASSERT_NE(at, std::string::npos) << r.printer;
    int day = 0, month = 0, year = 0, hours = -1, minutes = -1;
    char weekday[16] = {};
    // Blanks in the format match any run of blanks, so this reads the values without depending on
    // column widths. %15s leaves room for the terminating null in weekday[16].
    ASSERT_EQ(std::sscanf(r.printer.c_str() + at, "DATE OF BIRTH : %d-%d-%d %15s TIME : %d:%d", &day,
                          &month, &year, weekday, &hours, &minutes),
              6)
        << r.printer;
    EXPECT_EQ(day, 31);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(year, 1989);
    EXPECT_STREQ(weekday, "SUNDAY");
    // The exact time depends on the computed sunrise, so only its range is checked.
    EXPECT_GE(hours, 0);
    EXPECT_LE(hours, 23);
    EXPECT_GE(minutes, 0);
    EXPECT_LE(minutes, 59);
}

TEST_F(Horo, TraceSwitchInColumnNine) {
    // (1X,2I3,3F16.7): j, iteration, E, E', relative change.
    auto trace_lines = [](const std::string& screen) {
        int n = 0;
        std::istringstream in(screen);
        for (std::string line; std::getline(in, line);) {
            int j, k;
            double e0, e1, c;
            char extra;
            // A trace line is 54 characters, 3 + 3 + 3 x 16. The length is tested first, which
            // keeps the index size - 8 in range; a point there means seven decimals. sscanf must
            // return exactly 5: a 6 would mean that something followed the last number.
            n += line.size() == 3 + 3 + 3 * 16 &&
                 std::sscanf(line.c_str(), "%3d%3d%16lf%16lf%16lf%c", &j, &k, &e0, &e1, &c,
                             &extra) == 5 &&
                 j >= 1 && j <= 9 && line[line.size() - 8] == '.';
        }
        return n;
    };
    const Outcome off = horo(person("15081947", "103000000", "001305008017") + "\n");
    // The date has eight digits; the 1 after them, in column 9, is the switch.
    const Outcome on = horo(person("150819471", "103000000", "001305008017") + "\n");
    EXPECT_EQ(trace_lines(off.screen), 0);
    // At least one line per orbit body in each of the two evaluations.
    EXPECT_GE(trace_lines(on.screen), 18) << on.screen;
    // The switch changes no result.
    EXPECT_EQ(on.printer, off.printer);
}

TEST_F(Horo, EndOfInputAtEachPrompt) {
    const std::vector<std::string> lines = {"TEST PERSON", "MADRAS", "15081947", "103000000",
                                            "001305008017"};
    // The last round, k = 5, gives all five lines but no answer to the alignment prompt, and that
    // too must end in the stop report.
    for (std::size_t k = 0; k <= lines.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "input ends after " << k << " lines");
        std::string input;
        for (std::size_t i = 0; i < k; ++i) input += lines[i] + "\n";
        const Outcome r = horo(input);
        if (k == 0) {
            EXPECT_EQ(r.status, 0);  // the normal end of a run
            EXPECT_EQ(r.errors, "");
            EXPECT_EQ(r.printer, "");
        } else {
            EXPECT_NE(r.status, 0);  // the engine's stop report
            EXPECT_NE(r.errors.find("Error"), std::string::npos) << r.errors;
            EXPECT_NE(r.errors.find("Unit 1"), std::string::npos) << r.errors;
        }
    }
    // After a complete person, the end at the next name prompt ends the run normally with
    // the sheet printed.
    const Outcome full = horo(person("15081947", "103000000", "001305008017") + "\n");
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(full.errors, "");
    EXPECT_EQ(count(full.printer, "HOROSCOPE OF TEST PERSON"), 1);
}

// Unlike a readable value out of range, which rejects one person and leaves the status 0, a field
// that cannot be read as a number ends the whole run. Each case has the letter O in place of a
// zero.
TEST_F(Horo, LetterInANumericFieldStops) {
    struct Case {
        const char* what;
        std::string input;
    };
    const Case cases[] = {
        {"date", person("15O81947", "103000000", "001305008017")},
        {"time", person("15081947", "1O3000000", "001305008017")},
        {"position", person("15081947", "103000000", "0013O5008017")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = horo(c.input + "\n");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.errors.find("Data format"), std::string::npos) << r.errors;
        EXPECT_EQ(count(r.printer, "HOROSCOPE OF"), 0);
    }
}

TEST_F(Horo, UnreadableFieldFromAFileOrAPipeStopsAsAlways) {
    // Scripts rely on the stop report: no field is asked again unless an operator types.
    const std::string input = person("15/08/1947", "103000000", "001305008017") + "\n";
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "file");
        const Outcome r = horo(input, "", "", pipe);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.errors, "? Error: Unit 1, File CON - Data format Error Code 14, Status 0 Line 3\n");
        EXPECT_EQ(count(r.screen, "DATE OF BIRTH(DDMMYYYY)"), 1);
        // Not even the DATA ERRORS report is written; that belongs to values that were read and
        // then rejected.
        EXPECT_EQ(r.printer, "");
    }
}

TEST_F(Horo, Examples) {
    struct Case {
        const char* file;
        int sheets;       // headers of the first sheet
        // Differs from the sheets where a person has a second sheet: it needs its own alignment
        // prompt but repeats no header, hence 1 and 2 for second_sheet.txt.
        int alignments;   // alignment prompts answered
        const char* errors = "";  // why a person was rejected, on standard error
    };
    const Case cases[] = {
        {"one_person.txt", 1, 1},     {"three_people.txt", 3, 3}, {"nazhi_new_year.txt", 1, 1},
        {"rejected_then_good.txt", 1, 1, "horo: date: 29 is not a day of February 1900\n"},
        {"second_sheet.txt", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome r = horo(read_file(fs::path(HORO_EXAMPLES) / c.file));
        EXPECT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_EQ(count(r.printer, "DATE OF BIRTH :"), c.sheets);
        EXPECT_EQ(count(r.screen, "ALIGN THE TOP OF THE PAGE"), c.alignments);
        EXPECT_EQ(count(r.screen, "NOT CONVERGED"), 0);
        EXPECT_EQ(r.printer.find("nan"), std::string::npos);
    }
}

TEST_F(Horo, TimeZoneAndLocaleChangeNothing) {
    const std::string input = read_file(fs::path(HORO_EXAMPLES) / "three_people.txt");
    const Outcome utc = horo(input, "TZ=UTC LC_ALL=C");
    // Kiritimati is 14 hours ahead of UTC and Adak 10 behind in winter, a whole day apart, so any
    // use of the machine's local date would show. The German locale would bring in a decimal
    // comma.
    const Outcome kiritimati = horo(input, "TZ=Pacific/Kiritimati LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8");
    const Outcome west = horo(input, "TZ=America/Adak LC_ALL=C.UTF-8");
    EXPECT_EQ(utc.status, 0);
    // Three empty texts would also compare equal.
    EXPECT_FALSE(utc.printer.empty());
    EXPECT_EQ(utc.printer, kiritimati.printer);
    EXPECT_EQ(utc.printer, west.printer);
    EXPECT_EQ(utc.screen, kiritimati.screen);
}

TEST_F(Horo, DefaultPrinterIsLpt1PrnInTheCurrentDirectory) {
    {
        // The old contents tell a file created afresh from one that is appended to.
        std::ofstream(dir_ / "LPT1.PRN") << "an earlier run's sheet\n";
    }
    const Outcome r = horo(read_file(fs::path(HORO_EXAMPLES) / "one_person.txt"), "-u HORO_PRINTER");
    EXPECT_EQ(r.status, 0) << r.errors;
    // Read directly, because r.printer holds printer.prn, which this run does not write.
    const std::string sheet = read_file(dir_ / "LPT1.PRN");
    EXPECT_EQ(sheet.find("earlier"), std::string::npos);  // created afresh
    EXPECT_NE(sheet.find("HOROSCOPE OF RAMA KRISHNA"), std::string::npos);
}

TEST_F(Horo, CommandLine) {
    const Outcome help = horo("", "", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.screen.find("usage: horo"), std::string::npos);
    EXPECT_NE(help.screen.find("HORO_PRINTER"), std::string::npos);
    EXPECT_NE(help.screen.find("LPT1.PRN"), std::string::npos);
    // The help names the printer file in effect, here the one horo() sets through HORO_PRINTER.
    EXPECT_NE(help.screen.find("Now: printer.prn"), std::string::npos);

    // The version alone, on one line.
    const Outcome version = horo("", "", "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.screen, std::string("horo ") + HORO_VERSION_TEXT + "\n");
    EXPECT_EQ(version.errors, "");

    // Two options at once, a file name and an option in capitals are all refused; the birth data
    // come through standard input alone.
    for (const char* args : {"-x", "--help --version", "input.txt", "--HELP"}) {
        SCOPED_TRACE(args);
        const Outcome bad = horo("", "", args);
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.screen, "");
        EXPECT_NE(bad.errors.find("usage: horo"), std::string::npos);
        // The arguments are refused before the printer file is opened, so a mistyped command
        // cannot wipe an earlier sheet.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "printer.prn"));
    }
}

}  // namespace
}  // namespace horo
