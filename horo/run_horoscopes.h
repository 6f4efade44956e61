// The driver of horo: the run over persons, and what it prints between the stages.
#pragma once

#include <span>

#include "horo/chart/stages.h"
#include "horo/chart/chart.h"
#include "horo/chart/units.h"
#include "horo/report/report.h"
#include "horo/run_options.h"
#include "horo/run_options.h"

namespace horo {

// What the run tells, as it prints, of where each sheet starts on the printer (for the
// pictures of the sheets, horo/drawn). Each call comes before the printing it names.
class SheetListener {
public:
    virtual ~SheetListener() = default;
    virtual void run_starts(int printer_unit) = 0;  // the printer unit connected
    virtual void sheet_starts() = 0;                 // a sheet's alignment prompt and header
    virtual void charts_start() = 0;                 // the square charts of the first sheet
    virtual void person_printed(const Chart& chart) = 0;  // after the person's last sheet
    virtual void run_ends() = 0;                     // before the printer unit is closed
};

// The whole run, for fmtio::run_main: the units connected, a turn for each person until
// the input ends at the name prompt. Returns 0; an input/output error escapes as IoError.
// May be run again in the same process (each run starts afresh).
int run_horoscopes();
int run_horoscopes(const RunOptions& options, SheetListener* listener = nullptr);

// The orbit solver's notes on the screen, in their order: a trace line
// "(1X,2I3,3F16.7)" (j, n, E, E', change) or "FOR J = j, NOT CONVERGED IN 10 ITERATIONS".
void print_solver_notes(std::span<const SolverNote> notes);

// One person's sheets from the three stage values, in the order they are printed: the
// header with its paper-alignment prompt, the solver notes on the screen, the first
// sheet, and the second when the first option digit is 3 or more; the listener (when not
// null) told of each. Returns the chart the sheets were printed from.
Chart print_horoscope(const BirthData& person, const TimeResults& times,
                      const PlanetResults& planets, SheetListener* listener = nullptr);
// The printing part of print_horoscope, for a chart derived already.
void print_chart(const Chart& chart, SheetListener* listener = nullptr);

}  // namespace horo
