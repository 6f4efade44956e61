// bhava_bala_of: the strength of the twelve houses (bhava bala), in rupas.
//
//   middle    house middles 1..12, degrees, 0 <= M < 360
//   sidereal  sidereal longitudes of the planets 1..7, degrees
//   nature    1 malefic, 2 benefic, by planet (Mercury taken as benefic)
//   shadbala  the graha shadbala of planets 1..7, [1] Mercury benefic, [2] malefic
//   returns   per house: the directional strength; the lordship strength, the shadbala of
//             the lord of the sign of its middle, both ways; the aspect strength; the net
//             sums, both ways
//
// Direction: the house of no directional strength, by the half-sign of the middle, and
// its distance from the house counted 0..6 houses, over 6. Aspect: the planets' aspects
// on the middle (drishti_of) over 240, a benefic adding and a malefic taking away;
// Mercury's and Jupiter's count four times.
#include "horo/core/angles.h"
#include "horo/core/derive_chart.h"
#include "horo/core/lords.h"
#include "horo/core/power.h"

namespace horo {

namespace {

// Weight of each planet's aspect on a house (Mercury and Jupiter count four times).
constexpr Table<std::int32_t, 7> house_aspect_weight{{1, 1, 1, 4, 4, 1, 1}};

// The house of no directional strength by half-sign 1..24 of a house middle.
constexpr Table<std::int32_t, 24> half_sign_zero_house{
    {4, 4, 4, 4, 7, 7, 10, 10, 4, 4, 7, 7, 7, 7, 1, 1, 7, 4, 4, 10, 7, 7, 10, 10}};

}  // namespace

Table<HouseStrength, 12> bhava_bala_of(const Table<float, 12>& middle,
                                       const Table<float, 14>& sidereal,
                                       const Table<std::int32_t, 7>& nature,
                                       const Table<Table<float, 7>, 2>& shadbala) {
    Table<HouseStrength, 12> houses;
    for (int h = 1; h <= 12; ++h) {
        HouseStrength& hs = houses[h];
        const std::int32_t s = whole_i32(middle[h] / 15.0 + 1.0);
        std::int32_t tt = half_sign_zero_house[s] - h;
        if (tt < 0) tt += 12;
        if (tt > 6) tt = 12 - tt;
        hs.dik = static_cast<float>(tt / 6.0);
        hs.net[1] = hs.dik;
        hs.net[2] = hs.dik;
    }
    for (int m = 1; m <= 2; ++m) {
        for (int h = 1; h <= 12; ++h) {
            const std::int32_t lord = sign_lord[whole_i32(middle[h] / 30.0 + 1.0)];
            houses[h].adhipathi[m] = shadbala[m][lord];
            houses[h].net[m] += houses[h].adhipathi[m];
        }
    }
    for (int h = 1; h <= 12; ++h) {
        float sum = 0.0f;
        for (int j = 1; j <= 7; ++j)
            sum = static_cast<float>(sum + drishti_of(middle[h], sidereal[j], j) / 240.0 *
                                               power(-1, nature[j]) * house_aspect_weight[j]);
        houses[h].drishti = sum;
        houses[h].net[1] += sum;
        houses[h].net[2] += sum;
    }
    return houses;
}

}  // namespace horo
