// The sheet's header from the chart: the paper-alignment prompt and its key press, then
// the header block in both layouts, the times split with the factor 59.99999.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "horo/report/report.h"
#include "horo/tests/support/sheet_support.h"

namespace {

// Fills in just the fields the header prints and leaves the rest of the Person as constructed; the
// layout is the one input that varies between calls.
horo::Chart header_chart(int report_option) {
    sheet_test::Person p;
    // Names are held four characters to a cell, so the literal is padded with blanks to exactly 24
    // characters for 6 cells; the place takes 16 for 4.
    constexpr auto name = fmtio::cells<6>("SRINIVASA RAMANUJAN     ");
    constexpr auto place = fmtio::cells<4>("ERODE           ");
    // The chart's arrays count from 1 and the cells from 0, hence the shift.
    for (int i = 1; i <= 6; ++i) p.birth.native_name[i] = name.c[i - 1];
    for (int i = 1; i <= 4; ++i) p.birth.birth_place[i] = place.c[i - 1];
    p.birth.report_option = report_option;
    p.time.birth_date[1] = 22;
    p.time.birth_date[2] = 12;
    p.time.birth_date[3] = 1887;
    p.time.stage.weekday = 5;  // THURSDAY
    p.time.time_hours = 18;
    p.time.time_minutes = 5;
    // With a factor just under 60 an exact half degree falls short of 30 minutes: 0.5 * 59.99999 =
    // 29.999995 gives 29, and the remainder 0.999995 gives 59 seconds.
    p.time.stage.ayanamsa = 22.5f;        // 22:29:59
    p.time.sunrise = 6.25f;               // 6:14
    p.time.sunset = 17.75f;               // 17:44
    p.time.stage.sidereal_time = 12.75f;  // 12:44:59
    return p.chart();
}

TEST(PrintSheetHeader, PromptThenHeaderInBothLayouts) {
    struct Case {
        int report_option;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0,
         {std::string(25, ' ') + "HOROSCOPE OF SRINIVASA RAMANUJAN", "",
          "DATE OF BIRTH : 22-12-1887 THURSDAY    TIME     : 18: 5 HRS(IST)",
          "PLACE         : ERODE                  AYANAMSA : 22:29:59",
          "SUNRISE/SUNSET:  6:14/17:44(LMT)       SID.TIME : 12:44:59"}},
        {1,
         {std::string(55, ' ') + "HOROSCOPE OF SRINIVASA RAMANUJAN", "",
          "DATE OF BIRTH : 22-12-1887 THURSDAY           TIME       : 18: 5 HRS(IST)" +
              std::string(16, ' ') + "PLACE          : ERODE",
          "AYANAMSA      : 22:29:59" + std::string(22, ' ') + "SUNRISE/SET:  6:14/17:44(LMT)" +
              std::string(13, ' ') + " SIDEREAL TIME : 12:44:59 HRS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report_option);
        const horo::Chart chart = header_chart(c.report_option);
        // Screen and printer output are captured apart, so the prompt must not turn up among the
        // printed lines.
        const sheet_test::Printed out =
            sheet_test::run_units([&] { horo::print_sheet_header(chart); });
        EXPECT_EQ(out.screen, "ALIGN THE TOP OF THE PAGE WITH THE PRINT HEAD & PRESS ANY KEY\n");
        // Whole vectors are compared, so an extra, missing or reordered line fails too.
        EXPECT_EQ(out.printer, c.lines) << sheet_test::joined(out.printer);
    }
}

}  // namespace
