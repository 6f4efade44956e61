// print_dasas: the printed table in both layouts, the balance cases of the Moon at the
// start and end of a nakshatra, day 0 and two-digit years, and every end date against an
// exact calculation.
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "horo/report/report.h"
#include "printer_capture.h"

namespace {

std::vector<std::string> dasas(float moon, int day, int month, int year, int report_option) {
    const auto names = sheet1_test::planet_names();
    horo::Table<std::int32_t, 3> date;
    date[1] = day;
    date[2] = month;
    date[3] = year;
    auto lines = sheet1_test::printed(
        [&] { horo::print_dasas(names, date, moon, report_option); });
    for (std::string& l : lines)
        while (!l.empty() && l.back() == ' ') l.pop_back();
    return lines;
}

// Moon at 0 degrees, born 15 February 1950 (the date is 1 + 15/28 months into the year).
// Rows checked by hand against dasa_reference.py (exact, and --f32 for the digits).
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
    const auto lines = dasas(0.0f, 15, 2, 1950, 0);
    EXPECT_EQ(lines, expected) << sheet1_test::joined(lines);
}

TEST(PrintDasas, Layout132Columns) {
    const auto lines = dasas(0.0f, 15, 2, 1950, 1);
    ASSERT_EQ(lines.size(), 15u) << sheet1_test::joined(lines);
    EXPECT_EQ(lines[1],
              "VIMSOTTARI DASAS: KETU DASA REMAINING AT THE TIME OF BIRTH :  7 YEARS  0 MONTHS"
              "  0 DAYS");
    EXPECT_EQ(lines[3].substr(0, 41), "DASA  ENDS ON   BHUKTI ENDS  BHUKTI ENDS ");
    EXPECT_EQ(lines[4].substr(0, 41), "----  ---- --   ------  ON   ------  ON  ");
    EXPECT_EQ(lines[6],
              "KETU  14FEB57    KET 13JUL50  SUK 13SEP51  SUR 19JAN52  CHA 19AUG52  KUJ 16JAN53"
              "  RAH  3FEB54  GUR 10JAN55  SAN 17FEB56  BUD 14FEB57");
    EXPECT_EQ(lines[10].substr(0, 28), "KUJA  14FEB 0    KUJ 13JUL93");
    EXPECT_EQ(lines[14], "");
}

// Moon a hair before the end of Aswini (13.333333 degrees): almost nothing of the KETU
// dasa is left and only the bhukti running at birth, BUDH's, is listed; the next dasa
// has all nine.
TEST(PrintDasas, BirthAtTheEndOfTheNakshatra) {
    const float moon = std::nextafter(13.333333f, 0.0f);
    const auto lines = dasas(moon, 1, 6, 1980, 0);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[1], "VIMSOTTARI DASAS: KETU DASA REMAINING AT BIRTH:  0 YRS  0 MONTHS  0 DAYS");
    EXPECT_EQ(lines[6], "  KETU    BUD  1JUN80");
    EXPECT_EQ(lines[7], " 1JUN1980");
    EXPECT_EQ(lines[8], "  SUKR    SUK  1OCT83 SUR  1OCT84 CHA  1JUN86 KUJ  1AUG87 RAH  1AUG90");
    const auto wide = dasas(moon, 1, 6, 1980, 1);
    EXPECT_EQ(wide[6], "KETU   1JUN80    BUD  1JUN80");
}

// The same place in a third of the zodiac gives the same table; a date on a month's
// boundary prints day 1 of the new month, not day 0.
TEST(PrintDasas, ThirdsOfTheZodiacAndDayZero) {
    const auto at0 = dasas(0.0f, 31, 1, 1950, 0);
    EXPECT_EQ(dasas(120.0f, 31, 1, 1950, 0), at0);
    EXPECT_EQ(dasas(240.0f, 31, 1, 1950, 0), at0);
    ASSERT_GE(at0.size(), 8u);
    EXPECT_EQ(at0[7].substr(0, 9), " 1FEB1957") << sheet1_test::joined(at0);
    const std::vector<std::string> lords = {"KETU", "SUKR", "SURY", "CHAN",
                                            "KUJA", "RAHU", "GURU", "SANI"};
    for (std::size_t k = 0; k < lords.size(); ++k)
        EXPECT_EQ(at0[6 + 2 * k].substr(2, 4), lords[k]);
}

// ---- Every printed date against exact arithmetic ---------------------------------------

// Days from an epoch with the program's calendar (12 months, February 28 days).
long serial(int day, int month, int year) {
    static const int mdays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long n = year * 365L;
    for (int m = 1; m < month; ++m) n += mdays[m - 1];
    return n + day;
}

int month_number(const std::string& name) {
    static const std::map<std::string, int> m = {
        {"JAN", 1}, {"FEB", 2}, {"MAR", 3}, {"APR", 4}, {"MAY", 5},  {"JUN", 6},
        {"JUL", 7}, {"AUG", 8}, {"SEP", 9}, {"OCT", 10}, {"NOV", 11}, {"DEC", 12}};
    return m.at(name);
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
    long double start = year + ((month - 1) + static_cast<long double>(day) / mdays[month - 1]) / 12.0L;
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

// The printed 132-column table as serial days, bhukti ends of each dasa in order. The
// two-digit years are put back into the century from the dasa's position.
std::vector<std::vector<long>> printed_table(const std::vector<std::string>& lines, int year) {
    std::vector<std::vector<long>> table;
    int last_year = year - 1;
    for (std::size_t i = 6; i + 1 < lines.size(); ++i) {
        std::vector<long> ends;
        const std::string& l = lines[i];
        for (std::size_t pos = 15; pos + 13 <= l.size(); pos += 13) {
            const int d = std::stoi(l.substr(pos + 5, 3));
            const int m = month_number(l.substr(pos + 8, 3));
            int y = std::stoi(l.substr(pos + 11, 2));
            y += (last_year / 100) * 100;
            if (y < last_year - 1) y += 100;
            last_year = y;
            ends.push_back(serial(d, m, y));
        }
        table.push_back(ends);
    }
    return table;
}

// Float storage moves a date by well under a day; a truncation at a day boundary can add
// one more.
constexpr long kDateTolDays = 2;

TEST(PrintDasas, DatesAgreeWithExactArithmetic) {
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
        SCOPED_TRACE(testing::Message() << c.moon << " " << c.day << "." << c.month << "."
                                        << c.year);
        const auto lines = dasas(c.moon, c.day, c.month, c.year, 1);
        ASSERT_EQ(lines.size(), 15u) << sheet1_test::joined(lines);
        const auto got = printed_table(lines, c.year);
        const auto want = exact_table(c.moon, c.day, c.month, c.year);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < want.size(); ++k) {
            ASSERT_EQ(got[k].size(), want[k].size()) << "dasa " << k + 1 << "\n"
                                                     << sheet1_test::joined(lines);
            for (std::size_t j = 0; j < want[k].size(); ++j)
                EXPECT_NEAR(got[k][j], want[k][j], kDateTolDays)
                    << "dasa " << k + 1 << " bhukti " << j + 1;
        }
    }
}

}  // namespace
