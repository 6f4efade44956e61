// The web program against the real horo: its --help names every option horo-web uses, and
// the charts it draws are inlined by the result page as they are, with the structure the
// browser test reads.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>

#include "tests/temp_dir.h"
#include "web/child_process.h"
#include "web/html.h"
#include "web/private_dir.h"
#include "web/process_service.h"

namespace web {
namespace {

TEST(RealHoro, ItsOptionsAsItsHelpNamesThem) {
    std::string fault;
    const HoroOptions o = probe_horo(HORO_PROGRAM, fault);
    EXPECT_TRUE(o.batch);
    EXPECT_TRUE(o.json);
    EXPECT_TRUE(o.pdf);
    EXPECT_TRUE(o.svg);
    EXPECT_EQ(fault, "");
}

TEST(RealHoro, ItsChartsAreInlinedWithTheirSignsAndBodies) {
    signal(SIGPIPE, SIG_IGN);
    suite_test::TempDir dir("web-real-horo");
    std::ifstream in(ONE_PERSON_EXAMPLE);
    std::stringstream input;
    input << in.rdbuf();
    ChildRun run;
    run.argv = {HORO_PROGRAM, "--svg", "svg", "--pdf", "sheet.pdf"};
    run.env = {"HORO_PRINTER=sheet.prn"};
    run.cwd = dir.path();
    run.input = input.str();
    const ChildResult r = run_child(run);
    ASSERT_TRUE(r.exited(0)) << r.how_it_ended() << r.err;
    for (const char* chart : {"rasi", "navamsa"}) {
        SCOPED_TRACE(chart);
        const auto svg =
            read_small_file(dir.path() / "svg" / (std::string("0001-") + chart + ".svg"), 1 << 20);
        ASSERT_TRUE(svg);
        const std::optional<std::string> shown = inline_svg(*svg);
        ASSERT_TRUE(shown) << *svg;
        EXPECT_EQ(shown->rfind("<svg", 0), 0u);
        EXPECT_NE(shown->find("<g class=\"sign\" data-sign=\""), std::string::npos);
        EXPECT_NE(shown->find("<tspan class=\"name\">"), std::string::npos);
    }
    const auto pdf = read_small_file(dir.path() / "sheet.pdf", 1 << 24);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->rfind("%PDF-", 0), 0u);
}

}  // namespace
}  // namespace web
