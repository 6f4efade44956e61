// house_table: the house table of the 132-column sheet (nothing in the 80-column one): the
// middles and starts of the twelve houses in degrees and minutes, then the residential
// strengths of the nine grahas, or of all fourteen bodies with the outer bodies shown.
#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
#include "horo/report/report.h"

namespace horo {

void house_table(const Chart& chart) {
    if (chart.birth.report_option < 1) return;
    const Houses& h = chart.houses;

    static const fmtio::Format middles_format(
        "(/' BHAVA(DEG:MIN)',6X,12I8/1X,14('-')/16X,'MIDDLE ',12(I5,  ':',I2))");
    fmtio::ItemList middle_items;
    for (int i = 1; i <= 12; ++i) middle_items.add(kHouseNumbers[i]);
    for (int i = 1; i <= 12; ++i) {
        middle_items.add(h.middles_dm[i].whole);
        middle_items.add(h.middles_dm[i].minutes);
    }
    fmtio::write_items(kPrinterUnit, middles_format, middle_items);

    static const fmtio::Format starts_format("(16X,'START  ',12(I5,':',I2)/)");
    fmtio::ItemList start_items;
    for (int i = 1; i <= 12; ++i) {
        start_items.add(h.starts_dm[i].whole);
        start_items.add(h.starts_dm[i].minutes);
    }
    fmtio::write_items(kPrinterUnit, starts_format, start_items);

    // Residential strengths: the nine grahas, or all fourteen bodies with the outer ones.
    static const fmtio::Format all_format("(/' RESIDENTIAL',14(4X,A4)/' STRENGTH   ',14F8.3/)");
    static const fmtio::Format nine_format("(/' RESIDENTIAL', 9(4X,A4)/' STRENGTH   ', 9F8.3/)");
    const int shown = chart.birth.show_outer >= 1 ? 14 : 9;
    fmtio::ItemList strength_items;
    for (int i = 1; i <= shown; ++i) strength_items.add(kPlanetNames[i]);
    for (int i = 1; i <= shown; ++i) strength_items.add(h.residential_strength[i]);
    fmtio::write_items(kPrinterUnit, shown == 14 ? all_format : nine_format, strength_items);
}

}  // namespace horo
