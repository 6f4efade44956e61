// One person's turn in a run, whichever way the person came: printed (and written as
// JSON), or rejected (the printer's "DATA ERRORS" report, and the JSON of the reasons).
#pragma once

#include <vector>

#include "horo/chart/stages.h"
#include "horo/input/birth_record.h"
#include "horo/json/person_json.h"
#include "horo/json_lines.h"
#include "horo/run_horoscopes.h"
#include "horo/run_options.h"

namespace horo {

struct PersonRun {
    struct JsonWriting {
        int workers, batch;  // see JsonLines
    };
    PersonRun(const RunOptions& o, SheetListener* l, JsonWriting w)
        : options(o), listener(l), json(w.workers, w.batch) {}
    const RunOptions& options;
    SheetListener* listener;  // told where the sheets start (the pictures); may be null
    JsonLines json;
    bool rejected = false;  // some person was rejected
    bool read_ahead = false;  // batch records may be read and computed ahead (see ChartsAhead)

    // The time stage, the planets, the chart and its sheets; then the JSON line.
    void print(const json::Source& source, const BirthData& person,
               const std::vector<input::FieldIssue>& warnings);
    // The same for a chart computed already.
    void print_chart(const json::Source& source, const Chart& chart,
                     const std::vector<input::FieldIssue>& warnings);
    // The JSON line of a rejected person, and (print_errors) the printer's report; the
    // dialogue prints that report itself.
    void reject(const json::Source& source, const BirthData& person,
                const std::vector<input::FieldIssue>& errors,
                const std::vector<input::FieldIssue>& warnings, bool print_errors);
};

// The person of a batch record, as the dialogue would have read it.
BirthData birth_data_of(const input::BirthRecord& record);

// The name and place typed at the dialogue, cut where their field cut a UTF-8 character:
// the bytes of the unfinished character become blanks; a warning for each field cut.
std::vector<input::FieldIssue> fit_dialogue_text(BirthData& person);

// --batch and --screen-dat: every record, each error on standard error as
// FILE:LINE: FIELD: reason. Returns kExitAllPrinted, or kExitBadInput when the file cannot
// be read or its header is faulty.
int run_batch(PersonRun& run);

}  // namespace horo
