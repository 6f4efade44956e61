// sheet_header_of: the ayanamsa, sunrise, sunset and sidereal time of the sheet's header
// split into degrees (hours), minutes and seconds with to_deg_min.
#include "horo/core/angles.h"
#include "horo/core/derive_chart.h"

namespace horo {

SheetHeader sheet_header_of(const TimeResults& time) {
    SheetHeader h;
    h.ayanamsa = to_deg_min(time.stage.ayanamsa);
    h.sunrise = to_deg_min(time.sunrise);
    h.sunset = to_deg_min(time.sunset);
    h.sidereal_time = to_deg_min(time.stage.sidereal_time);
    return h;
}

}  // namespace horo
