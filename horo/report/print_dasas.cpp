// print_dasas: the Vimsottari table. The lord of the dasa running at birth and the time
// left of it, then eight dasas from the birth dasa, each with the end dates of its listed
// bhuktis and its own end date.
//
// 80 columns: two records a dasa, the first with the lord and up to five bhuktis, the
// second with the dasa's end (four-digit year) and the remaining bhuktis. 132 columns:
// one record a dasa with its end and all its listed bhuktis. The bhukti columns and the
// 132-column dasa end print the year as DasaDate.sheet_year.
#include <cstdint>

#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
#include "horo/report/report.h"

namespace horo {

namespace {

// Month names, each followed by a blank, printed with A3.
constexpr auto month_cells = fmtio::cells<12>("JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC ");

void add_date(fmtio::ItemList& items, const DasaDate& d) {
    items.add(d.day);
    items.add(month_cells.c[d.month - 1]);
    items.add(d.sheet_year);
}

void add_bhukti(fmtio::ItemList& items, const Bhukti& b) {
    items.add(kPlanetNames[b.lord]);
    add_date(items, b.end_date);
}

void heading(const Dasas& d, std::int32_t report_option) {
    const TextCell& lord = kPlanetNames[d.birth_lord];
    if (report_option == 0) {
        static const fmtio::Format heading_80(
            "(/' VIMSOTTARI DASAS: '                                             ,A4,  ' DASA "
            "REMAINING AT BIRTH:',I3,                     ' YRS',I3,' MONTHS',I3, ' DAYS'/1X,"
            "16(1H-)/                         '  DASA    ',5('BHUKTI ENDS ')/                 "
            "                  ' ENDS ON  ',5('------  ON  ')/)");
        fmtio::write_record(kPrinterUnit, heading_80, lord, d.years, d.months, d.days);
    } else {
        static const fmtio::Format heading_132(
            "(/' VIMSOTTARI DASAS: '                                            ,A4,  ' DASA "
            "REMAINING AT THE TIME OF BIRTH :',I3,        ' YEARS',I3,' MONTHS',I3, ' DAYS'/1X,"
            "16(1H-)/                        ' DASA  ENDS ON  ',9(' BHUKTI ENDS ')/           "
            "               ' ----  ---- --  ',9(' ------  ON  ')/)");
        fmtio::write_record(kPrinterUnit, heading_132, lord, d.years, d.months, d.days);
    }
}

void dasa_80(const Dasa& dasa) {
    static const fmtio::Format first80("(3X,A4,3X,5(1X,A3,I3,A3,I2))");
    static const fmtio::Format second80("(I3,A3,I4,4(1X,A3,I3,A3,I2))");
    const int last = dasa.first + 4;
    fmtio::ItemList one;
    one.add(kPlanetNames[dasa.lord]);
    for (int j = dasa.first; j <= (last < 9 ? last : 9); ++j) add_bhukti(one, dasa.bhuktis[j]);
    fmtio::write_items(kPrinterUnit, first80, one);

    const DasaDate& end = dasa.bhuktis[9].end_date;
    fmtio::ItemList two;
    two.add(end.day);
    two.add(month_cells.c[end.month - 1]);
    two.add(end.year);
    for (int j = last + 1; j <= 9; ++j) add_bhukti(two, dasa.bhuktis[j]);
    fmtio::write_items(kPrinterUnit, second80, two);
}

void dasa_132(const Dasa& dasa) {
    static const fmtio::Format row132("(1X,A4,I4,A3,I2,2X,9(2X,A3,I3,A3,I2))");
    fmtio::ItemList row;
    row.add(kPlanetNames[dasa.lord]);
    add_date(row, dasa.bhuktis[9].end_date);
    for (int j = dasa.first; j <= 9; ++j) add_bhukti(row, dasa.bhuktis[j]);
    fmtio::write_items(kPrinterUnit, row132, row);
}

}  // namespace

void print_dasas(const Chart& chart) {
    const std::int32_t report_option = chart.birth.report_option;
    heading(chart.dasas, report_option);
    for (int k = 1; k <= 8; ++k) {
        if (report_option == 0)
            dasa_80(chart.dasas.dasas[k]);
        else
            dasa_132(chart.dasas.dasas[k]);
    }
    static const fmtio::Format blank("(1X)");
    fmtio::write_record(kPrinterUnit, blank);
}

}  // namespace horo
