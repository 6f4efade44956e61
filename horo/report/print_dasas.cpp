// print_dasas: the Vimsottari periods. The lord of the dasa running at birth and the time
// left of it, then eight dasas from the birth dasa, each with the end dates of its nine
// bhuktis and its own end date.
//
//   planet_names    body names; bodies 1..9 are the lords
//   birth_date      day, month (1..12), year (four digits)
//   moon_longitude  the Moon's sidereal longitude, degrees, 0 <= L < 360
//   report_option   0: 80-column layout, two records a dasa; 1 or more: 132 columns, one
//
// The 120-year cycle runs through the nine lords in the order of the nakshatras' lords;
// the birth dasa is that of the Moon's nakshatra, with the part of its length that the
// Moon has still to run through the nakshatra. A bhukti of lord b within the dasa of lord
// d lasts years(b) x years(d) / 120 years, in the same cycle starting with d itself.
// Dates are carried as fractional years, with every month a twelfth of a year and
// February always 28 days.
//
// Notes
//   1. The dates move by about half a day for 0.001 degree of Moon, so they are worked
//      from the stored float longitude, in double, rounded to float on each assignment.
//   2. The bhukti length is a real division in years (an integer quotient would make
//      most bhuktis zero).
//   3. The bhuktis are worked backwards from the end of the dasa, since the birth dasa is
//      only partly lived; in the birth dasa only those not ended before birth are listed.
//   4. Years from 100 on print as their last two digits (2003 as 3) in the bhukti columns
//      and in the 132-column dasa end; the 80-column dasa end keeps four digits. A day
//      that works out as 0 is printed as day 1 of the month.
//   5. The bhukti slots are rewritten for every dasa; only the slots stored for the dasa
//      are printed, so nothing of an earlier dasa or horoscope is carried over.
//   6. A Moon outside 0..360 (not produced by the program) is reduced first, and a
//      non-number taken as 0, so that no table is indexed outside its range.
#include <cstdint>

#include "fmtio/fmtio.h"
#include "horo/core/angles.h"
#include "horo/report/report.h"

namespace horo {

namespace {

// The cycle of lords (body indices): Ketu, Venus, Sun, Moon, Mars, Rahu, Jupiter,
// Saturn, Mercury. Position p is also the nakshatra's place within its third of the
// zodiac.
constexpr Table<std::int32_t, 9> dasa_order{{9, 6, 1, 2, 3, 8, 5, 7, 4}};

// Length of each lord's dasa in years, by body index 1..9 (120 in all).
constexpr Table<std::int32_t, 9> dasa_years{{6, 10, 7, 17, 16, 20, 19, 18, 7}};

// Days of the months; February always 28.
constexpr Table<std::int32_t, 12> month_days{{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Month names, each followed by a blank, printed with A3.
constexpr auto month_cells = fmtio::cells<12>("JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC ");

// A nakshatra in degrees, 40/3 as a 32-bit real.
constexpr float kStarSpanDeg = 13.333333f;

// A printed date: day, month name, year (two digits in the bhukti columns).
struct Date {
    std::int32_t day = 0;
    TextCell month;
    std::int32_t year = 0;
};

// Fractional year to a printed date.
Date to_date(float e) {
    Date out;
    std::int32_t y = whole_i32(e);
    const float f = static_cast<float>((double{e} - y) * 12.0);
    if (y >= 100) y %= 100;
    std::int32_t month = whole_i32(double{f} + 1.0);
    if (month < 1) month = 1;  // guards against a rounding at the year's end
    if (month > 12) month = 12;
    std::int32_t day = whole_i32((double{f} - month + 1.0) * month_days[month]);
    if (day <= 0) day = 1;
    out.day = day;
    out.month = month_cells.c[month - 1];
    out.year = y;
    return out;
}

// One bhukti: its lord's name and end date.
struct Bhukti {
    TextCell lord;
    Date end;
};

void add_date(fmtio::ItemList& items, const Date& d) {
    items.add(d.day);
    items.add(d.month);
    items.add(d.year);
}

void add_bhukti(fmtio::ItemList& items, const Bhukti& b) {
    items.add(b.lord);
    add_date(items, b.end);
}

}  // namespace

void print_dasas(const Names& planet_names, const Table<std::int32_t, 3>& birth_date,
                 const float& moon_longitude, std::int32_t report_option) {
    // Balance at birth: the Moon's distance into its third of the zodiac, its place p in
    // the cycle, and the years of the birth dasa still to run.
    float moon = moon_longitude;
    if (!(moon >= 0.0f && moon < 360.0f)) moon = norm360(moon);  // note 6
    if (!(moon >= 0.0f && moon < 360.0f)) moon = 0.0f;
    const std::int32_t w = whole_i32(moon);
    const float x = static_cast<float>(double{moon} - 120.0 * (w / 120));
    std::int32_t p = whole_i32(double{x} / kStarSpanDeg + 1.0);
    if (p > 9) p = 9;  // x < 120 keeps p within 1..9
    if (p < 1) p = 1;
    const std::int32_t birth_lord = dasa_order[p];
    const float r = static_cast<float>((p * double{kStarSpanDeg} - x) / kStarSpanDeg *
                                       dasa_years[birth_lord]);
    const std::int32_t years = whole_i32(r);
    const float mo = static_cast<float>((double{r} - years) * 12.0);
    const std::int32_t months = whole_i32(mo);
    const std::int32_t days = whole_i32((double{mo} - months) * 30.0);

    if (report_option == 0) {
        static const fmtio::Format f(
            "(/' VIMSOTTARI DASAS: '                                             ,A4,  ' DASA "
            "REMAINING AT BIRTH:',I3,                     ' YRS',I3,' MONTHS',I3, ' DAYS'/1X,"
            "16(1H-)/                         '  DASA    ',5('BHUKTI ENDS ')/                 "
            "                  ' ENDS ON  ',5('------  ON  ')/)");
        fmtio::write_record(kPrinterUnit, f, planet_names[birth_lord], years, months, days);
    } else {
        static const fmtio::Format f(
            "(/' VIMSOTTARI DASAS: '                                            ,A4,  ' DASA "
            "REMAINING AT THE TIME OF BIRTH :',I3,        ' YEARS',I3,' MONTHS',I3, ' DAYS'/1X,"
            "16(1H-)/                        ' DASA  ENDS ON  ',9(' BHUKTI ENDS ')/           "
            "               ' ----  ---- --  ',9(' ------  ON  ')/)");
        fmtio::write_record(kPrinterUnit, f, planet_names[birth_lord], years, months, days);
    }

    // Birth date as a fractional year.
    const std::int32_t day = birth_date[1];
    const std::int32_t month = birth_date[2];
    const float t = static_cast<float>(
        birth_date[3] + ((month - 1) + static_cast<double>(day) / month_days[month]) / 12.0);

    static const fmtio::Format first80("(3X,A4,3X,5(1X,A3,I3,A3,I2))");
    static const fmtio::Format second80("(I3,A3,I4,4(1X,A3,I3,A3,I2))");
    static const fmtio::Format row132("(1X,A4,I4,A3,I2,2X,9(2X,A3,I3,A3,I2))");

    float start = t;
    float length = r;
    for (int k = 1; k <= 8; ++k) {
        if (k > 1) {
            p = p == 9 ? 1 : p + 1;
            length = static_cast<float>(dasa_years[dasa_order[p]]);
        }
        const std::int32_t lord = dasa_order[p];
        const float end = static_cast<float>(double{start} + length);
        const std::int32_t end_year = whole_i32(end);

        // Bhuktis backwards from the end of the dasa (note 3).
        Table<Bhukti, 9> slots;
        float e = end;
        int slot = 9;
        int q = p;
        for (;;) {
            slots[slot].end = to_date(e);
            q = q == 1 ? 9 : q - 1;
            const std::int32_t bhukti_lord = dasa_order[q];
            slots[slot].lord = planet_names[bhukti_lord];
            --slot;
            if (slot == 0) break;
            e = static_cast<float>(double{e} - dasa_years[bhukti_lord] *
                                                   static_cast<double>(dasa_years[lord]) / 120.0);
            if (e <= start) break;
        }
        const int first = slot + 1;
        const Date& dasa_end = slots[9].end;

        if (report_option == 0) {
            const int last = first + 4;
            fmtio::ItemList one;
            one.add(planet_names[lord]);
            for (int j = first; j <= (last < 9 ? last : 9); ++j) add_bhukti(one, slots[j]);
            fmtio::write_items(kPrinterUnit, first80, one);

            fmtio::ItemList two;
            two.add(dasa_end.day);
            two.add(dasa_end.month);
            two.add(end_year);
            for (int j = last + 1; j <= 9; ++j) add_bhukti(two, slots[j]);
            fmtio::write_items(kPrinterUnit, second80, two);
        } else {
            fmtio::ItemList row;
            row.add(planet_names[lord]);
            add_date(row, dasa_end);
            for (int j = first; j <= 9; ++j) add_bhukti(row, slots[j]);
            fmtio::write_items(kPrinterUnit, row132, row);
        }
        start = end;
    }

    static const fmtio::Format blank("(1X)");
    fmtio::write_record(kPrinterUnit, blank);
}

}  // namespace horo
