// drishti_of: the aspect (drishti) that a planet casts on a point, in sixtieths of a
// rupa (a full aspect, at 180 degrees, is 60).
//
//   to    longitude of the aspected point, degrees
//   from  longitude of the aspecting planet j, degrees
//   j     the aspecting planet, 1..7
//
// The distance a = to - from (0..360) falls in the 30-degree class r = 1..12; the value
// rises or falls linearly within the class from its value at the class's start. Mars,
// Jupiter and Saturn add their special aspects in two classes each.
#include "horo/core/angles.h"
#include "horo/core/derive_chart.h"

namespace horo {

namespace {

// Slope per degree into the class and value at its start, by distance class 1..12.
constexpr Table<float, 12> aspect_slope{
    {0, 0.5f, 1.0f, -0.5f, -1.0f, 2.0f, -0.5f, -0.5f, -0.5f, -0.5f, 0, 0}};
constexpr Table<float, 12> aspect_base{{0, 0, 15, 45, 30, 0, 60, 45, 30, 15, 0, 0}};

// Special aspects: Mars adds 15 in classes 4 and 8, Jupiter 30 in 5 and 9, Saturn 45 in
// 3 and 10.
struct SpecialAspect {
    std::int32_t planet;
    std::int32_t class_1, class_2;
    float extra;
};
constexpr SpecialAspect special_aspect[] = {{3, 4, 8, 15}, {5, 5, 9, 30}, {7, 3, 10, 45}};

}  // namespace

float drishti_of(float to, float from, int j) {
    const float a = norm360(static_cast<float>(static_cast<double>(to) - from));
    const std::int32_t r = whole_i32(a / 30.0 + 1.0);
    double v = (a - 30.0 * (r - 1)) * aspect_slope[r] + aspect_base[r];
    for (const SpecialAspect& sp : special_aspect)
        if (sp.planet == j && (r == sp.class_1 || r == sp.class_2)) v += sp.extra;
    return static_cast<float>(v);
}

}  // namespace horo
