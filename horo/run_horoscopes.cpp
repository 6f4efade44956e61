// run_horoscopes: the whole run of horo, from the first person to the end of input.
//
// The driver connects the screen (unit 3), the keyboard (unit 1) and the printer (unit 2),
// then runs one turn per person: the birth data (the dialogue, or a record of a batch
// file), then everything computed (the time stage, the planets, the chart), then
// everything printed (print_horoscope) and, with --json, the person's JSON line. The
// dialogue ends when the input ends at the name prompt, a batch at the end of its file.
#include "horo/run_horoscopes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
#include "horo/core/core.h"
#include "horo/input/check_birth_data.h"
#include "horo/run_person.h"
#include "platform/console/devices.h"

namespace horo {

namespace {

// The dialogue: the caller's checks say why a person is rejected, on standard error.
void run_dialogue(PersonRun& run) {
    const BirthCheck check = [&run](const BirthData& p) {
        const std::vector<input::FieldIssue> errors =
            input::check_birth_data(p.typed, run.options.years);
        for (const input::FieldIssue& e : errors)
            std::fprintf(stderr, "horo: %s\n", input::describe(e).c_str());
        if (!errors.empty()) run.reject({}, p, errors, {}, false);
        return errors.empty();
    };
    while (std::optional<BirthData> person = enter_birth_data(check)) {
        std::vector<input::FieldIssue> warnings = fit_dialogue_text(*person);
        for (const input::FieldIssue& w : warnings)
            std::fprintf(stderr, "horo: warning: %s\n", input::describe(w).c_str());
        run.print({}, *person, warnings);
    }
}

// The printer is "-", or the file standard output is.
bool printer_on_standard_output() {
    const std::string printer = platform::console::printer_path();
    if (printer == "-") return true;
    struct stat p {}, out {};
    return ::stat(printer.c_str(), &p) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 &&
           p.st_dev == out.st_dev && p.st_ino == out.st_ino;
}

// Whether the people come from a regular file, to be read as fast as it can be. From a
// terminal or a pipe a person may arrive only after the last one's output was seen: then
// nothing is read ahead or held back.
bool input_is_a_file(const RunOptions& options) {
    struct stat st {};
    const bool standard_input =
        options.source == RunOptions::Source::Dialogue || options.input == "-";
    const int r = standard_input ? ::fstat(STDIN_FILENO, &st) : ::stat(options.input.c_str(), &st);
    return r == 0 && S_ISREG(st.st_mode);
}

// How the JSON lines are written: by worker threads, unless the printer shares standard
// output with them (the order of the two would vary from run to run); a batch of people at
// a time from a file, else a person at a time, so that each line follows its person.
PersonRun::JsonWriting json_writing(const RunOptions& options, bool from_file) {
    const bool shared = options.json == "-" && printer_on_standard_output();
    return {shared ? 0 : JsonLines::default_workers(), from_file ? JsonLines::kBatch : 1};
}

}  // namespace

int run_horoscopes() { return run_horoscopes(RunOptions{}, nullptr); }

int run_horoscopes(const RunOptions& options, SheetListener* listener) {
    const bool from_file = input_is_a_file(options);
    PersonRun run(options, listener, json_writing(options, from_file));
    run.read_ahead = from_file;
    if (!options.json.empty() && !run.json.open(options.json)) {
        std::fprintf(stderr, "horo: --json %s: %s\n", options.json.c_str(),
                     std::strerror(errno));
        return kExitBadInput;
    }
    const bool dialogue = options.source == RunOptions::Source::Dialogue;
    // JSON on standard output: the screen's lines go to standard error instead.
    if (options.json == "-")
        fmtio::open_device_unit(kScreenUnit, "CON", -1, 2);
    else
        fmtio::open_unit(kScreenUnit, "CON");
    if (dialogue) fmtio::open_unit(kKeyboardUnit, "CON");
    fmtio::open_unit(kPrinterUnit, "LPT1");
    // A batch is nobody's dialogue: the printer's file is written while the run goes on
    // (not when the printer is standard output, which the screen or the JSON may share).
    if (!dialogue && !printer_on_standard_output()) fmtio::write_behind(kPrinterUnit);
    if (listener) listener->run_starts(kPrinterUnit);
    ask_paper_alignment(dialogue);

    int status = kExitAllPrinted;
    if (dialogue)
        run_dialogue(run);
    else
        status = run_batch(run);

    if (listener) listener->run_ends();
    fmtio::close_unit(kPrinterUnit);
    if (dialogue) fmtio::close_unit(kKeyboardUnit);
    fmtio::close_unit(kScreenUnit);
    ask_paper_alignment(true);
    if (!run.json.commit()) {
        std::fprintf(stderr, "horo: --json %s: %s\n", options.json.c_str(),
                     std::strerror(errno));
        return kExitBadInput;
    }
    if (status == kExitAllPrinted && !dialogue && run.rejected) status = kExitSomeRejected;
    return status;
}

}  // namespace horo
