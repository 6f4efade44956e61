// The driver's own printing: the orbit solver's notes on the screen, exactly as the solver
// once printed them while it iterated.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
#include "horo/run_horoscopes.h"
#include "tests/temp_dir.h"

namespace horo {
namespace {

TEST(PrintSolverNotes, TraceLinesAndWarningsInTheirOrder) {
    suite_test::TempDir dir("horo-notes");
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    fmtio::open_unit(kScreenUnit, "screen.txt");  // a disk unit: CR LF after each record
    std::vector<SolverNote> notes(3);
    notes[0] = {SolverNote::Kind::Trace, 9, 1, 298.9555969f, 285.2080078f, 4.5993223f};
    notes[1] = {SolverNote::Kind::NotConverged, 7, 0, 0, 0, 0};
    notes[2] = {SolverNote::Kind::Trace, 9, 2, 285.2080078f, 285.2082520f, -0.0000856f};
    print_solver_notes(notes);
    fmtio::close_unit(kScreenUnit);
    std::ifstream in("screen.txt", std::ios::binary);
    std::ostringstream got;
    got << in.rdbuf();
    std::filesystem::current_path(old);
    EXPECT_EQ(got.str(),
              "   9  1     298.9555969     285.2080078       4.5993223\r\n"
              " FOR J = 7, NOT CONVERGED IN 10 ITERATIONS\r\n"
              "   9  2     285.2080078     285.2082520      -0.0000856\r\n");
}

}  // namespace
}  // namespace horo
