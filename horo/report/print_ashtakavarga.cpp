// print_ashtakavarga: the SARVASHTAGA VARGA CHART: for each planet Sun to Saturn its raw and
// reduced bindus in the twelve signs (its own sign marked "*") and its three pindas, then
// the SARVA row of sign totals.
#include <cstdint>

#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
#include "horo/report/report.h"

namespace horo {

void print_ashtakavarga(const Chart& chart) {
    static const fmtio::Format heading(
        "(/' SARVASHTAGA VARGA CHART :'/1X,25('-'),87X,'RASI',       ' GRAHA SODYA'/12X,"
        "'MESHA   RISHABH MITHUNA KATAKA  ',            'SIMHA   KANYA   THULA   VRISCHK "
        "DHANUS  MAKARA  KUMBHA  ',       'MEENA       PINDA PINDA PINDA'/12X,117('-')/)");
    static const fmtio::Format planet_row("(1X,A4,4X,12(3X,A1,I1,'(',I1,')'),6X,3I6)");
    static const fmtio::Format sarva_row("(/1X,'SARVA',3X,12(I4,'(',I2,')'))");
    static const TextCell blank{};
    static const TextCell own_sign = TextCell::of("*");

    fmtio::write_record(kPrinterUnit, heading);
    const Ashtakavarga& a = chart.ashtakavarga;
    for (int planet = 1; planet <= 7; ++planet) {
        fmtio::ItemList items;
        items.add(kPlanetNames[planet]);
        for (int s = 1; s <= 12; ++s) {
            items.add(s == chart.stars.sign[planet] ? own_sign : blank);
            items.add(a.raw[planet][s]);
            items.add(a.reduced[planet][s]);
        }
        items.add(a.sign_pinda[planet]);
        items.add(a.planet_pinda[planet]);
        items.add(a.purified_pinda[planet]);
        fmtio::write_items(kPrinterUnit, planet_row, items);
    }

    fmtio::ItemList totals;
    for (int s = 1; s <= 12; ++s) {
        totals.add(a.sarva_raw[s]);
        totals.add(a.sarva_reduced[s]);
    }
    fmtio::write_items(kPrinterUnit, sarva_row, totals);
}

}  // namespace horo
