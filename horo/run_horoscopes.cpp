// run_horoscopes: the whole run of horo, from the first prompt to the end of input.
//
// The driver connects the screen (unit 3), the keyboard (unit 1) and the printer (unit 2),
// then runs one turn per person: the dialogue, then everything computed (the time stage,
// the planets), then everything printed (print_horoscope). The run ends when the input
// ends at the name prompt.
#include "horo/run_horoscopes.h"

#include <optional>

#include "fmtio/fmtio.h"
#include "horo/core/core.h"

namespace horo {

int run_horoscopes() {
    fmtio::open_unit(kScreenUnit, "CON");
    fmtio::open_unit(kKeyboardUnit, "CON");
    fmtio::open_unit(kPrinterUnit, "LPT1");

    while (const std::optional<BirthData> person = enter_birth_data()) {
        const TimeResults times = time_stage(*person);
        const PlanetResults planets = compute_planets(times);
        print_horoscope(*person, times, planets);
    }

    fmtio::close_unit(kPrinterUnit);
    fmtio::close_unit(kKeyboardUnit);
    fmtio::close_unit(kScreenUnit);
    return 0;
}

}  // namespace horo
