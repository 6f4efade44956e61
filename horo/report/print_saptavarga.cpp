// print_saptavarga: opens the second sheet (the paper-alignment prompt and the sheet's
// header with the name) and prints the divisional charts of the ten bodies Sun to
// ascendant: RASI, HORA, DREKKANA, SAPTAMSA, NAVAMSA, DWADASAMSA, THRIMSAMSA and DASAMSA,
// each a sign name, or for HORA and THRIMSAMSA the lord's name.
#include <cstdint>

#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
#include "horo/report/report.h"

namespace horo {

namespace {

// Signs 1..12, two cells each (8 characters).
constexpr auto sign_names = fmtio::cells<24>(
    "MESHA   RISHABA MITHUNA KATAKA  SIMHA   KANYA   THULA   VRICHIKADHANUS  MAKARA  "
    "KUMBHA  MEENA   ");

}  // namespace

void print_saptavarga(const Chart& chart) {
    static const fmtio::Format header(
        "(56X,'HOROSCOPE OF  ',6A4//' SAPTHAVARGA :',8X,'RASI',      8X,'HORA        "
        "DREKKANA    SAPTAMSA    NAVAMSA     ',            'DWADASAMSA  THRIMSAMSA  "
        "DASAMSA'/1X,13('-'),8X,91('-')/)");
    static const fmtio::Format body_line("(11X,A4,8X,8(2A4,4X))");

    align_paper();
    fmtio::write_record(kPrinterUnit, header, chart.birth.native_name.all());

    const TextCell blank{};
    for (int body = 1; body <= kDivisionBodies; ++body) {
        Table<TextCell, 2 * kDivisions> cells;
        for (int k = 1; k <= kDivisions; ++k) {
            const Division& d = chart.saptavarga.divisions[body][k];
            if (d.sign != 0) {
                cells[2 * k - 1] = sign_names.c[2 * (d.sign - 1)];
                cells[2 * k] = sign_names.c[2 * (d.sign - 1) + 1];
            } else {
                cells[2 * k - 1] = kPlanetNames[d.lord];
                cells[2 * k] = blank;
            }
        }
        fmtio::write_record(kPrinterUnit, body_line, kPlanetNames[body], cells.all());
    }
}

}  // namespace horo
