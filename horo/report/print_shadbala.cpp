// print_shadbala: the SHADBALAS table of the seven planets (the six strengths, the graha
// shadbala, the relative strength and the yields) and the BHAVA table of the twelve
// houses that end the second sheet. Every figure that depends on Mercury's nature is
// printed twice, the malefic-Mercury value in brackets; the heading names the Moon
// BENEFIC (waxing) or MALEFIC (waning).
#include <cstdint>

#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
#include "horo/report/report.h"

namespace horo {

namespace {

// "BENEFIC " and "MALEFIC ", two cells each.
constexpr auto benefic_words = fmtio::cells<4>("BENEFIC MALEFIC ");

// Twelve house figures of one row.
template <class Field>
void house_row(const fmtio::Format& f, const Shadbala& s, Field field) {
    fmtio::ItemList items;
    for (int h = 1; h <= 12; ++h) items.add(field(s.houses[h]));
    fmtio::write_items(kPrinterUnit, f, items);
}

}  // namespace

void print_shadbala(const Chart& chart) {
    static const fmtio::Format heading(
        "(/1X,'SHADBALAS(RUPAS):',20X,2A4,'MOON & BENEFIC MERCURY '  ,'(VALUES IN BRACKETS "
        "APPLY FOR MALEFIC MERCURY)'/1X,17('-'),20X, 77('-')/9X,'STHANA   DIK CHESTA "
        "NAISARGIK --- KALA --- ** DHRISHTI **',6X,'GRAHA SHADBALA',6X,'RELATIVE',9X,'ISHTA "
        "KASTHA    NET'/7X,4(3X,'BALA'),2(8X,'BALA'),33X,'STRENGTH',7X,2(2X,'BALA')/)");
    static const fmtio::Format planet_row(
        "(1X,A4,2X,4F7.3,2X,2(F7.3,'(',F6.3,')'),3X,2(F7.3,'(',        F7.3,')'),5X,3F7.3)");
    static const fmtio::Format bhava_heading(" (/1X,'BHAVA',8X,12I8/1X,109('-')/)");
    static const fmtio::Format dik_row("(' BHAVA DIKBALA ',12F8.3)");
    static const fmtio::Format adhipathi_row("(' ADHIPATHI BALA',12F8.3)");
    static const fmtio::Format adhipathi_malefic_row("(16X,12('(',F6.3,')'))");
    static const fmtio::Format drishti_rows(
        "(1X,'DHRISHTI BALA ',12F8.3//1X,'BHAVA BALA(NET)',          F7.3,11F8.3/16X,"
        "12(1H(,F6.3,1H)))");
    static const fmtio::Format blank_line("(1X)");

    const Shadbala& s = chart.shadbala;
    const int phase = s.moon_phase;
    fmtio::write_record(kPrinterUnit, heading, benefic_words.c[2 * phase - 2],
                        benefic_words.c[2 * phase - 1]);
    for (int i = 1; i <= 7; ++i) {
        const PlanetStrength& p = s.planets[i];
        fmtio::write_record(kPrinterUnit, planet_row, kPlanetNames[i], p.sthana, p.dik, p.chesta,
                            p.naisargika, p.kala[1], p.kala[2], p.drishti[1], p.drishti[2],
                            p.shadbala[1], p.shadbala[2], p.relative[1], p.relative[2], p.ishta,
                            p.kashta, p.net);
    }

    fmtio::ItemList numbers;
    for (int h = 1; h <= 12; ++h) numbers.add(kHouseNumbers[h]);
    fmtio::write_items(kPrinterUnit, bhava_heading, numbers);
    using H = const HouseStrength&;
    house_row(dik_row, s, [](H h) -> const float& { return h.dik; });
    house_row(adhipathi_row, s, [](H h) -> const float& { return h.adhipathi[1]; });
    house_row(adhipathi_malefic_row, s, [](H h) -> const float& { return h.adhipathi[2]; });

    fmtio::ItemList items;
    for (int h = 1; h <= 12; ++h) items.add(s.houses[h].drishti);
    for (int h = 1; h <= 12; ++h) items.add(s.houses[h].net[1]);
    for (int h = 1; h <= 12; ++h) items.add(s.houses[h].net[2]);
    fmtio::write_items(kPrinterUnit, drishti_rows, items);
    fmtio::write_record(kPrinterUnit, blank_line);
}

}  // namespace horo
