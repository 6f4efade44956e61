// The driver of horo: the run over persons, and what it prints between the stages.
#pragma once

#include <span>

#include "horo/chart/stages.h"
#include "horo/report/report.h"

namespace horo {

// The whole run, for fmtio::run_main: the units connected, a turn for each person until
// the input ends at the name prompt. Returns 0; an input/output error escapes as IoError.
// May be run again in the same process (each run starts afresh).
int run_horoscopes();

// The orbit solver's notes on the screen, in their order: a trace line
// "(1X,2I3,3F16.7)" (j, n, E, E', change) or "FOR J = j, NOT CONVERGED IN 10 ITERATIONS".
void print_solver_notes(std::span<const SolverNote> notes);

// One person's sheets from the three stage values, in the order they are printed: the
// header with its paper-alignment prompt, the solver notes on the screen, the first
// sheet, and the second when the first option digit is 3 or more. Returns the chart the
// sheets were printed from.
Chart print_horoscope(const BirthData& person, const TimeResults& times,
                      const PlanetResults& planets);

}  // namespace horo
