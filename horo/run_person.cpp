// The turn of one person (PersonRun), the batch modes (run_batch) and what they need to
// make a batch record into the dialogue's typed data.
#include "horo/run_person.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "horo/charts_ahead.h"
#include "horo/core/core.h"
#include "horo/input/batch_reader.h"
#include "horo/input/screen_dat_reader.h"
#include "horo/run_horoscopes.h"

namespace horo {

namespace {

// Cell i takes the text from byte 4i-4 on: a 10-byte text fills cells from offsets 0, 4 and 8, and
// the later cells get an empty view. Every cell is written, so nothing of the old contents stays,
// and text beyond the last cell is dropped.
template <int N>
void cells_from(const std::string& text, Table<TextCell, N>& cells) {
    // The offset is tested first because substr throws when it starts past the end of the text.
    for (int i = 1; i <= N; ++i)
        cells[i] = TextCell::of(std::size_t(i) * 4 - 4 < text.size() ? std::string_view(text).substr(std::size_t(i) * 4 - 4)
                                                        : std::string_view{});
}

// Blanks the bytes of a UTF-8 character left unfinished at the end of the field; true
// when there were any.
template <int N>
bool cut_unfinished_character(Table<TextCell, N>& cells) {
    std::string s;
    for (int i = 1; i <= N; ++i) s += cells[i].view();
    // Steps back over continuation bytes (10xxxxxx), so that s[lead - 1] is the last byte that can
    // begin a character.
    std::size_t lead = s.size();
    while (lead > 0 && (static_cast<unsigned char>(s[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0) return false;
    const auto c = static_cast<unsigned char>(s[lead - 1]);
    // The lead byte tells the character's full length. A field ending in E0 A4 needs 3 bytes and
    // has 2, so both are blanked; with a third byte it stays as it is. A field ending in a blank
    // or other ASCII byte is left alone.
    const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (c < 0xC0 || s.size() - (lead - 1) >= need) return false;
    // One blank for each byte removed keeps the length, so the other cells get back the same text.
    s.replace(lead - 1, std::string::npos, s.size() - (lead - 1), ' ');
    cells_from(s, cells);
    return true;
}

void report(const std::string& file, const input::ReadRecord& r) {
    for (const input::FieldIssue& e : r.errors)
        std::fprintf(stderr, "%s\n", input::error_line(file, r.line, e).c_str());
    for (const input::FieldIssue& w : r.warnings)
        std::fprintf(stderr, "%s: warning\n", input::error_line(file, r.line, w).c_str());
}

// The records in their order; from a file their charts computed ahead by worker threads.
template <class Reader>
void run_records(PersonRun& run, Reader& reader, const std::string& file) {
    // Without read_ahead there are no workers and the second figure is 1, so that a person typed
    // or piped in is not kept waiting for later ones.
    ChartsAhead ahead(run.read_ahead ? ChartsAhead::default_workers() : 0, run.read_ahead ? 64 : 1);
    ahead.run([&reader](input::ReadRecord& r) { return reader.next(r); },
              [](const input::ReadRecord& r) { return birth_data_of(r.birth); },
              [&run, &file](const ChartsAhead::Record& r) {
                  // Runs for printed and rejected records alike, so warnings reach standard error
                  // even when a chart follows.
                  report(file, r.read);
                  const json::Source source{file, r.read.line};
                  if (r.chart)
                      run.print_chart(source, *r.chart, r.read.warnings);
                  else
                      run.reject(source, r.person, r.read.errors, r.read.warnings, true);
              });
}

}  // namespace

BirthData birth_data_of(const input::BirthRecord& record) {
    BirthData p;
    cells_from(record.name, p.native_name);
    cells_from(record.place, p.birth_place);
    p.typed = record.typed;
    p.trace_switch = record.trace_switch;
    p.report_option = record.options.report_option;
    p.show_outer = record.options.show_outer;
    p.ayanamsa_choice = record.options.ayanamsa_choice;
    return p;
}

// Changes the person in place, so it has to run before the sheets and the JSON line are made from
// it.
std::vector<input::FieldIssue> fit_dialogue_text(BirthData& person) {
    std::vector<input::FieldIssue> warnings;
    if (cut_unfinished_character(person.native_name))
        warnings.push_back({"name", "", "longer than its 24 bytes: cut at a character"});
    if (cut_unfinished_character(person.birth_place))
        warnings.push_back({"place", "", "longer than its 16 bytes: cut at a character"});
    return warnings;
}

// The dialogue's path: all stages are computed here, and the JSON line is written from the very
// chart that was printed.
void PersonRun::print(const json::Source& source, const BirthData& person,
                      const std::vector<input::FieldIssue>& warnings) {
    const TimeResults times = time_stage(person);
    const PlanetResults planets = compute_planets(times);
    const Chart chart = print_horoscope(person, times, planets, listener);
    if (json.is_open()) json.write_person(source, person, &chart, {}, warnings);
}

void PersonRun::print_chart(const json::Source& source, const Chart& chart,
                            const std::vector<input::FieldIssue>& warnings) {
    // The qualifier is needed: inside the class the plain name finds this member, not the
    // namespace function.
    horo::print_chart(chart, listener);
    if (json.is_open()) json.write_person(source, chart.birth, &chart, {}, warnings);
}

// A null chart marks the JSON line as a rejection. The dialogue passes false for print_errors,
// having already written its messages to standard error.
void PersonRun::reject(const json::Source& source, const BirthData& person,
                       const std::vector<input::FieldIssue>& errors,
                       const std::vector<input::FieldIssue>& warnings, bool print_errors) {
    // Never cleared here; after a batch, run_horoscopes turns it into kExitSomeRejected.
    rejected = true;
    if (print_errors) print_data_errors(person.typed);
    if (json.is_open()) json.write_person(source, person, nullptr, errors, warnings);
}

// The status covers only opening the file and its header; rejected records still give
// kExitAllPrinted here.
int run_batch(PersonRun& run) {
    const std::string& path = run.options.input;
    std::ifstream file;
    std::istream* in = &std::cin;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "horo: %s: %s\n", path.c_str(), std::strerror(errno));
            return kExitBadInput;
        }
        in = &file;
    }
    if (run.options.source == RunOptions::Source::ScreenDat) {
        input::ScreenDatReader reader(*in, run.options.options, run.options.years);
        run_records(run, reader, path);
        return kExitAllPrinted;
    }
    input::BatchReader reader(*in, run.options.years);
    // Checked before any record is run, so a bad header prints no sheets.
    if (!reader.header_errors().empty()) {
        for (const input::FieldIssue& e : reader.header_errors())
            std::fprintf(stderr, "%s\n", input::error_line(path, 1, e).c_str());
        return kExitBadInput;
    }
    run_records(run, reader, path);
    return kExitAllPrinted;
}

}  // namespace horo
