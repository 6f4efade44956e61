// The dasas of the chart: the balance cases of the Moon at the start and end of a
// nakshatra, the thirds of the zodiac, day 0, two-digit and four-digit years, every end
// date against an exact calculation, and the 80-column table as printed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "horo/report/report.h"
#include "horo/tests/support/sheet_support.h"
#include "tests/tolerances.h"

namespace {

horo::Chart chart_of(float moon, int day, int month, int year, int report_option = 1) {
    sheet_test::Person p({0.0f, moon});
    p.time.birth_date[1] = day;
    p.time.birth_date[2] = month;
    p.time.birth_date[3] = year;
    p.birth.report_option = report_option;
    return p.chart();
}

// Moon at 0 degrees, born 15 February 1950 (the date is 1 + 15/28 months into the year).
// The table checked by hand against dasa_reference.py (exact, and --f32 for the digits);
// it shows the 80-column split of the bhuktis over two records and the years from 2000.
TEST(PrintDasas, Layout80Columns) {
    const std::vector<std::string> expected = {
        "",
        "VIMSOTTARI DASAS: KETU DASA REMAINING AT BIRTH:  7 YRS  0 MONTHS  0 DAYS",
        "----------------",
        " DASA    BHUKTI ENDS BHUKTI ENDS BHUKTI ENDS BHUKTI ENDS BHUKTI ENDS",
        "ENDS ON  ------  ON  ------  ON  ------  ON  ------  ON  ------  ON",
        "",
        "  KETU    KET 13JUL50 SUK 13SEP51 SUR 19JAN52 CHA 19AUG52 KUJ 16JAN53",
        "14FEB1957 RAH  3FEB54 GUR 10JAN55 SAN 17FEB56 BUD 14FEB57",
        "  SUKR    SUK 16JUN60 SUR 16JUN61 CHA 15FEB63 KUJ 16APR64 RAH 16APR67",
        "14FEB1977 GUR 16DEC69 SAN 14FEB73 BUD 16DEC75 KET 14FEB77",
        "  SURY    SUR  4JUN77 CHA  4DEC77 KUJ 10APR78 RAH  4MAR79 GUR 22DEC79",
        "14FEB1983 SAN  4DEC80 BUD 10OCT81 KET 14FEB82 SUK 14FEB83",
        "  CHAN    CHA 16DEC83 KUJ 16JUL84 RAH 16JAN86 GUR 16MAY87 SAN 16DEC88",
        "14FEB1993 BUD 16MAY90 KET 16DEC90 SUK 16AUG92 SUR 14FEB93",
        "  KUJA    KUJ 13JUL93 RAH  1AUG94 GUR  7JUL95 SAN 16AUG96 BUD 13AUG97",
        "14FEB2000 KET 10JAN98 SUK 10MAR99 SUR 16JUL99 CHA 14FEB 0",
        "  RAHU    RAH 28OCT 2 GUR 22MAR 5 SAN 28JAN 8 BUD 16AUG10 KET  4SEP11",
        "14FEB2018 SUK  4SEP14 SUR 28JUL15 CHA 28JAN17 KUJ 14FEB18",
        "  GURU    GUR  3APR20 SAN 16OCT22 BUD 22JAN25 KET 28DEC25 SUK 28AUG28",
        "14FEB2034 SUR 16JUN29 CHA 16OCT30 KUJ 22SEP31 RAH 14FEB34",
        "  SANI    SAN 17FEB37 BUD 29OCT39 KET  7DEC40 SUK  6FEB44 SUR 19JAN45",
        "14FEB2053 CHA 19AUG46 KUJ 28SEP47 RAH  4AUG50 GUR 14FEB53",
        "",
    };
    const horo::Chart chart = chart_of(0.0f, 15, 2, 1950, 0);
    const auto lines = sheet_test::run_units([&] { horo::print_dasas(chart); }).printer;
    EXPECT_EQ(lines, expected) << sheet_test::joined(lines);
}

// The KUJA dasa of the table above ends in 2000: four digits in the chart, 0 as the
// bhukti columns print it.
TEST(Dasas, YearsFrom2000) {
    const horo::Dasas d = chart_of(0.0f, 15, 2, 1950).dasas;
    const horo::DasaDate& end = d.dasas[5].bhuktis[9].end_date;
    EXPECT_EQ(d.dasas[5].lord, 3);
    EXPECT_EQ(end.day, 14);
    EXPECT_EQ(end.month, 2);
    EXPECT_EQ(end.year, 2000);
    EXPECT_EQ(end.sheet_year, 0);
    EXPECT_EQ(d.dasas[6].bhuktis[1].end_date.sheet_year, 2);
    EXPECT_EQ(d.dasas[6].bhuktis[1].end_date.year, 2002);
}

// Moon at 0: KETU with its whole 7 years; a hair before the end of Aswini (13.333333):
// almost nothing is left and only the bhukti running at birth, BUDH's, is listed; the
// next dasa has all nine, its own bhukti first.
TEST(Dasas, BalanceAtTheStartAndEndOfTheNakshatra) {
    const horo::Dasas start = chart_of(0.0f, 1, 6, 1980).dasas;
    EXPECT_EQ(start.birth_lord, 9);
    EXPECT_EQ(start.years, 7);
    EXPECT_EQ(start.months, 0);
    EXPECT_EQ(start.days, 0);
    EXPECT_EQ(start.dasas[1].first, 1);

    const horo::Dasas end = chart_of(std::nextafter(13.333333f, 0.0f), 1, 6, 1980).dasas;
    EXPECT_EQ(end.birth_lord, 9);
    EXPECT_EQ(end.years + end.months + end.days, 0);
    EXPECT_EQ(end.dasas[1].first, 9);
    EXPECT_EQ(end.dasas[1].bhuktis[9].lord, 4);
    const horo::DasaDate& birth_dasa_end = end.dasas[1].bhuktis[9].end_date;
    EXPECT_EQ(birth_dasa_end.day, 1);
    EXPECT_EQ(birth_dasa_end.month, 6);
    EXPECT_EQ(birth_dasa_end.year, 1980);
    EXPECT_EQ(end.dasas[2].lord, 6);
    EXPECT_EQ(end.dasas[2].first, 1);
    EXPECT_EQ(end.dasas[2].bhuktis[1].lord, 6);
    EXPECT_EQ(end.dasas[2].bhuktis[1].end_date.year, 1983);
    EXPECT_EQ(end.dasas[2].bhuktis[9].lord, 9);
}

// The same place in a third of the zodiac gives the same dasas; a date on a month's
// boundary is day 1 of the new month, not day 0.
TEST(Dasas, ThirdsOfTheZodiacAndDayZero) {
    const horo::Dasas at0 = chart_of(0.0f, 31, 1, 1950).dasas;
    const int lords[8] = {9, 6, 1, 2, 3, 8, 5, 7};
    for (const float moon : {120.0f, 240.0f}) {
        SCOPED_TRACE(moon);
        const horo::Dasas d = chart_of(moon, 31, 1, 1950).dasas;
        EXPECT_EQ(d.birth_lord, at0.birth_lord);
        EXPECT_FLOAT_EQ(d.balance, at0.balance);
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(d.dasas[k].lord, lords[k - 1]);
            EXPECT_EQ(d.dasas[k].first, at0.dasas[k].first);
            for (int j = 1; j <= 9; ++j)
                EXPECT_FLOAT_EQ(d.dasas[k].bhuktis[j].end, at0.dasas[k].bhuktis[j].end);
        }
    }
    const horo::DasaDate& end = at0.dasas[1].bhuktis[9].end_date;  // 31 January + 7 years
    EXPECT_EQ(end.day, 1);
    EXPECT_EQ(end.month, 2);
    EXPECT_EQ(end.year, 1957);
}

// ---- Every end date against exact arithmetic ---------------------------------------------

// Days from an epoch with the program's calendar (12 months, February 28 days).
long serial(int day, int month, int year) {
    static const int mdays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long n = year * 365L;
    for (int m = 1; m < month; ++m) n += mdays[m - 1];
    return n + day;
}

// The exact table: for each dasa, the end dates of the listed bhuktis (the last is the
// dasa's end), as serial days, worked in long double with the exact nakshatra 40/3.
std::vector<std::vector<long>> exact_table(double moon, int day, int month, int year) {
    static const int order[9] = {9, 6, 1, 2, 3, 8, 5, 7, 4};
    static const int years[10] = {0, 6, 10, 7, 17, 16, 20, 19, 18, 7};
    static const int mdays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const long double span = 40.0L / 3.0L;
    const long double x = std::fmod(static_cast<long double>(moon), 120.0L);
    int p = static_cast<int>(std::floor(x / span)) + 1;
    const long double r = (p * span - x) / span * years[order[p - 1]];
    auto to_serial = [&](long double e) {
        const int y = static_cast<int>(std::floor(e));
        const long double f = (e - y) * 12.0L;
        const int mo = static_cast<int>(std::floor(f)) + 1;
        const int d = static_cast<int>(std::floor((f - mo + 1) * mdays[mo - 1]));
        return serial(d < 1 ? 1 : d, mo, y);
    };
    std::vector<std::vector<long>> table;
    long double start =
        year + ((month - 1) + static_cast<long double>(day) / mdays[month - 1]) / 12.0L;
    for (int k = 0; k < 8; ++k) {
        if (k > 0) p = p % 9 + 1;
        const int lord = order[p - 1];
        const long double end = start + (k == 0 ? r : years[lord]);
        std::vector<long> ends;
        long double e = end;
        int q = p;
        for (int slot = 9; slot >= 1; --slot) {
            ends.insert(ends.begin(), to_serial(e));
            q = q == 1 ? 9 : q - 1;
            e -= years[order[q - 1]] * static_cast<long double>(years[lord]) / 120.0L;
            if (e <= start) break;
        }
        table.push_back(ends);
        start = end;
    }
    return table;
}

TEST(Dasas, DatesAgreeWithExactArithmetic) {
    struct Case {
        float moon;
        int day, month, year;
    };
    const Case cases[] = {
        {0.0f, 15, 2, 1950},      {13.3f, 1, 1, 1900},     {57.123f, 29, 2, 1960},
        {119.999f, 31, 12, 1999}, {200.5f, 10, 6, 1875},   {266.667f, 1, 3, 1800},
        {333.3333f, 15, 8, 1947}, {359.99f, 20, 11, 2000}, {120.0f, 30, 4, 1985},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.moon << " " << c.day << "." << c.month << "." << c.year);
        const horo::Dasas d = chart_of(c.moon, c.day, c.month, c.year).dasas;
        const auto want = exact_table(c.moon, c.day, c.month, c.year);
        ASSERT_EQ(want.size(), 8u);
        for (int k = 1; k <= 8; ++k) {
            const std::vector<long>& ends = want[static_cast<std::size_t>(k - 1)];
            const horo::Dasa& dasa = d.dasas[k];
            ASSERT_EQ(10 - dasa.first, static_cast<int>(ends.size())) << "dasa " << k;
            for (int j = dasa.first; j <= 9; ++j) {
                const horo::DasaDate& e = dasa.bhuktis[j].end_date;
                EXPECT_NEAR(serial(e.day, e.month, e.year),
                            ends[static_cast<std::size_t>(j - dasa.first)], tol::chart::kDasaDays)
                    << "dasa " << k << " bhukti " << j;
            }
        }
    }
}

}  // namespace
