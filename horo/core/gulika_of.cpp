// gulika_of: tropical longitude of Gulika, the ascendant at the moment Gulika rises.
//
//   birth_time        Indian Standard Time of birth, hours
//   sunrise, sunset   local mean time, hours
//   weekday           1 Sunday .. 7 Saturday
//   sidereal_time     local sidereal time of birth, hours
//   obliquity, latitude  degrees
//   returns           ascendant_of at g = sunrise + h (day birth) or sunset + h (night
//                     birth), h the nazhi of the weekday table / 2.5; the sidereal time
//                     at g is (g - birth_time) * 1.0027379 + sidereal_time
//
// Notes
//   1. Day birth when sunrise <= birth_time <= sunset, both ends included; the clock time
//      is compared with the local-mean-time sunrise and sunset as they stand.
#include <iterator>

#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

namespace {

// Nazhi (24 minutes) after sunrise or sunset at which Gulika rises, by weekday.
struct GulikaNazhi {
    std::int32_t day;    // after sunrise, day birth
    std::int32_t night;  // after sunset, night birth
};
static constexpr GulikaNazhi gulika_nazhi[] = {
    {26, 10},  // 1 Sunday
    {22, 6},   // 2 Monday
    {18, 2},   // 3 Tuesday
    {14, 26},  // 4 Wednesday
    {10, 22},  // 5 Thursday
    {6, 18},   // 6 Friday
    {2, 14},   // 7 Saturday
};
static_assert(std::size(gulika_nazhi) == 7);

}  // namespace

float gulika_of(float birth_time, float sunrise, float sunset, std::int32_t weekday,
                float sidereal_time, float obliquity, float latitude) {
    const bool day_birth = sunrise <= birth_time && birth_time <= sunset;
    const GulikaNazhi& row = gulika_nazhi[weekday - 1];
    const float h = (day_birth ? row.day : row.night) / 2.5;
    const float g = (day_birth ? static_cast<double>(sunrise) : static_cast<double>(sunset)) + h;
    const float s = (static_cast<double>(g) - birth_time) * 1.0027379 + sidereal_time;
    return ascendant_of(s, obliquity, latitude);
}

}  // namespace horo
