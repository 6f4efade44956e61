// print_solver_notes: the orbit solver's trace and warnings on the screen, as the solver
// once printed them while it iterated.
//
//   Trace         "(1X,2I3,3F16.7)": orbit j, iteration n, E, E', relative change (%)
//   NotConverged  "(1X,'FOR J = ',I1,', NOT CONVERGED IN 10 ITERATIONS')": orbit j
#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
#include "horo/run_horoscopes.h"

namespace horo {

void print_solver_notes(std::span<const SolverNote> notes) {
    static const fmtio::Format trace_line("(1X,2I3,3F16.7)");
    static const fmtio::Format not_converged(
        "(1X,'FOR J = ',I1,', NOT CONVERGED IN 10 ITERATIONS')");
    for (const SolverNote& note : notes) {
        if (note.kind == SolverNote::Kind::Trace)
            fmtio::write_record(kScreenUnit, trace_line, note.j, note.n, note.E, note.E1, note.c);
        else
            fmtio::write_record(kScreenUnit, not_converged, note.j);
    }
}

}  // namespace horo
