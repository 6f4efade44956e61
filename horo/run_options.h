// What horo's command line asks for: where the people come from, where the JSON goes and
// which birth years are accepted.
#pragma once

#include <string>

#include "horo/input/birth_record.h"
#include "horo/input/year_span.h"

namespace horo {

struct RunOptions {
    enum class Source { Dialogue, Batch, ScreenDat };
    Source source = Source::Dialogue;
    std::string input;                       // --batch or --screen-dat FILE ("-" stdin)
    std::string json;                        // --json FILE ("-" stdout), empty for none
    input::YearSpan years = input::kSheetYears;
    input::OptionDigits options;             // --options DDD (SCREEN.DAT)
};

// Exit statuses of a run that ended normally.
constexpr int kExitAllPrinted = 0;
constexpr int kExitSomeRejected = 4;
constexpr int kExitBadInput = 2;  // a batch file that cannot be opened or has a bad header

// The run for the options (fmtio::run_main's body).
int run_horoscopes(const RunOptions& options);

}  // namespace horo
