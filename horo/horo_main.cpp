// horo: prints a horoscope sheet for each person whose birth data the operator types, or
// that a batch file holds. The command line; the run itself is run_horoscopes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "fmtio/fmtio.h"
#include "horo/drawn/picture_options.h"
#include "horo/drawn/sheet_pictures.h"
#include "horo/input/batch_fields.h"
#include "horo/run_horoscopes.h"

namespace {

// The printer is looked up in the environment at the time of the call, so the closing "Now:" line
// shows the setting in force for this command. The caller picks the stream: standard output for
// --help, standard error after a mistake.
void print_usage(std::FILE* out) {
    const char* printer = std::getenv("HORO_PRINTER");
    // An HORO_PRINTER that is set but empty counts as unset and gives the default name.
    std::string where = (printer && *printer) ? printer : "LPT1.PRN";
    if (where == "-") where = "- (standard output)";
    std::fprintf(out,
                 "usage: horo [--batch FILE | --screen-dat FILE [--options DDD]]\n"
                 "            [--json FILE] [--years FROM-TO]\n"
                 "            [--pdf FILE [--paper a4|letter]] [--svg DIR] [--png DIR]\n"
                 "       horo --help | --version\n"
                 "\n"
                 "Reads birth data typed at the console (standard input): name, place,\n"
                 "date DDMMYYYY, time HHMM (IST) or NNVV99 (nazhi, vinadi) with three option\n"
                 "digits, latitude and longitude DDDDMMDDDDMM; prints a horoscope sheet for\n"
                 "each person on the printer. Prompts go to standard output. The run ends\n"
                 "at the end of input at the name prompt. A rejected person is reported on\n"
                 "the printer (DATA ERRORS) and, field by field, on standard error.\n"
                 "\n"
                 "Accepted: years 1800-2000 (or --years), month 1-12, a day of the month,\n"
                 "hours 0-23 and minutes 0-59 with form 00, or nazhi 0-60 and vinadi 0-59\n"
                 "with form 99; latitude up to 66 degrees 59 minutes, longitude up to 179\n"
                 "degrees 59 minutes (minus on the degrees for south or west).\n"
                 "\n"
                 "  --batch FILE       people from a CSV file (\"-\" standard input): columns\n"
                 "                     name, date YYYY-MM-DD, time HH:MM or NN:VV nazhi,\n"
                 "                     latitude, longitude, and optionally place, options\n"
                 "  --screen-dat FILE  people from birthform's SCREEN.DAT records\n"
                 "  --options DDD      the three option digits for --screen-dat (000)\n"
                 "  --json FILE        one JSON object per person (\"-\" standard output)\n"
                 "  --years FROM-TO    accepted birth years, within 1771-2099\n"
                 "In the batch modes no alignment prompt is asked; a rejected record is\n"
                 "reported as FILE:LINE: FIELD: reason and the run goes on. Exit status 0\n"
                 "when every person was printed, 4 when some were rejected, 2 for a stop.\n"
                 "\n"
                 "Printer: the file named by HORO_PRINTER (\"-\" is standard output),\n"
                 "by default LPT1.PRN in the current directory, created afresh each run.\n"
                 "Now: %s\n"
                 "\n"
                 "--pdf FILE        also the sheets as one PDF document, the charts drawn\n"
                 "--paper a4|letter the PDF's paper (default a4)\n"
                 "--svg DIR         each drawn chart as DIR/NNNN-rasi.svg, -navamsa, -bhava\n"
                 "--png DIR         the same as PNG pictures at twice the size\n",
                 where.c_str());
}

// Returns the exit status instead of exiting, so main can write return usage_error(...). A null
// reason prints the usage text alone.
int usage_error(const char* why) {
    if (why != nullptr) std::fprintf(stderr, "horo: %s\n", why);
    print_usage(stderr);
    return horo::kExitBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    horo::PictureOptions pictures;
    std::string error;
    // This has to come first: it removes the picture options and their values from argv and lowers
    // argc. The tests for argc == 2 and the pairwise loop below rely on that. With "horo --svg out
    // --help", argc drops from 4 to 2 and the help is still printed.
    if (!horo::take_picture_options(argc, argv, pictures, error)) {
        std::fprintf(stderr, "horo: %s\n", error.c_str());
        print_usage(stderr);
        return horo::kExitBadInput;
    }
    // Honoured only when nothing else is left on the command line. In "horo --help --json f" the
    // loop below meets --help as an unknown option and ends in the usage error.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        print_usage(stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("horo %s\n", HORO_VERSION);
        return 0;
    }
    horo::RunOptions o;
    bool options_given = false;
    // Every option here takes its value from the next argument, so i moves by two on each pass. A
    // last argument without a partner is a usage error. The --name=VALUE form belongs to the
    // picture options alone; "--json=f" matches no name here.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (i + 1 >= argc) return usage_error(nullptr);
        const std::string value = argv[++i];
        using Source = horo::RunOptions::Source;
        // The source doubles as the mark that no input has been chosen yet. Once it has left
        // Dialogue, a second --batch or --screen-dat fails this test and falls through to the
        // final else, so the two cannot be combined or repeated.
        if ((a == "--batch" || a == "--screen-dat") && o.source == Source::Dialogue) {
            o.source = a == "--batch" ? Source::Batch : Source::ScreenDat;
            o.input = value;
        } else if (a == "--json" && o.json.empty() && !value.empty()) {
            // An empty o.json means not given yet, so a repeated --json, or one with an empty
            // value, reaches the usage error.
            o.json = value;
        } else if (a == "--years") {
            // The result holds either an issue, whose description becomes the error message, or
            // the span. The span is read only after the issue has been ruled out. A later --years
            // replaces an earlier one.
            const auto span = horo::input::parse_year_span(value);
            if (const auto* issue = std::get_if<horo::input::FieldIssue>(&span))
                return usage_error(horo::input::describe(*issue).c_str());
            o.years = std::get<horo::input::YearSpan>(span);
        } else if (a == "--options") {
            if (const auto issue = horo::input::parse_options("--options", value, o.options))
                return usage_error(horo::input::describe(*issue).c_str());
            // Only noted here, because --screen-dat may come later on the line: "--options 110
            // --screen-dat f" is as good as the reverse order. The check waits until the loop has
            // seen every argument.
            options_given = true;
        } else {
            return usage_error(nullptr);
        }
    }
    if (options_given && o.source != horo::RunOptions::Source::ScreenDat)
        return usage_error("--options is for --screen-dat");
    // The listener is null when no picture option was given, and the run then goes ahead without
    // pictures. Capturing o by reference is sound because run_with_pictures calls the function
    // before it returns, while main's o still exists. The listener itself is captured by value in
    // the inner function.
    return horo::run_with_pictures(pictures, [&o](horo::SheetListener* listener) {
        return fmtio::run_main([&o, listener] { return horo::run_horoscopes(o, listener); });
    });
}
