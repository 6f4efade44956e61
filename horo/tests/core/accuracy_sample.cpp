/*
 * Runs each birth through the time stage and the planets, then sets the results beside swetest's
 * rows for the same instant. The bodies of all births come from one query, matched to the births
 * by position, so births, instants and series must keep the same order. The leading births then
 * get a second query for their angles, which fills the err slots the first comparison left at -1.
 * Drawing the births is separate and depends on nothing but its arguments.
 */
#include "horo/tests/core/accuracy_sample.h"

#include <cmath>

#include "horo/core/core.h"
#include "horo/tests/core/swetest_reference.h"

namespace horo::accuracy {

namespace {

constexpr const char* kBodyLetters = "0123456789m";

struct Ours {
    std::array<double, kCount> value;  // sidereal, degrees, in kQuantities' order
    double jd_ut;
    float latitude, longitude;
};

// As the dialogue and the driver compute it for a clock time.
Ours ours(const Birth& b) {
    Ours o;
    o.latitude = signed_degrees(b.lat_degrees, b.lat_minutes);
    o.longitude = signed_degrees(b.long_degrees, b.long_minutes);
    const SunRiseSet sun = sun_rise_set(b.day, b.month, b.year, o.latitude);
    Table<std::int32_t, 3> date;
    date[1] = b.day, date[2] = b.month, date[3] = b.year;
    // A float, as the time stage takes it: 14:45 becomes 14.75. The Julian day below starts from
    // this same rounded value, so both sides measure one instant.
    const float birth_time = static_cast<float>(b.hours + b.minutes / 60.0);
    const TimeStage ts =
        time_stage(date, birth_time, o.latitude, o.longitude, 0, sun.sunrise, sun.sunset);
    TimeResults times;
    times.stage = ts;
    const Table<float, 14> L = compute_planets(times).sidereal;
    // Index 0 stands for the midheaven, which comes from the time stage and not from the table of
    // longitudes.
    for (std::size_t i = 0; i < kCount; ++i)
        o.value[i] = kQuantities[i].index == 0 ? ts.midheaven : L[kQuantities[i].index];
    // Clock time less 5.5 hours may be negative: 02:00 gives -3.5 / 24, an instant on the previous
    // day.
    o.jd_ut = swetest::julian_day_0h(b.day, b.month, b.year) + (birth_time - 5.5) / 24.0;
    return o;
}

// The errors of the quantities `which` selects against swetest's rows; false when a row
// is missing.
template <class Which>
bool compare(const Ours& o, const swetest::Rows& ref, Which which, Sample& s) {
    for (std::size_t i = 0; i < kCount; ++i) {
        if (!which(i)) continue;
        const auto row = ref.find(kQuantities[i].swe_name);
        // Errors stored before the missing row stay in s, so err is complete only when this
        // returns true.
        if (row == ref.end() || row->second.empty()) return false;
        s.err[i] = std::fabs(swetest::angle_diff_deg(o.value[i], row->second[0]));
    }
    return true;
}

swetest::Query query_of(const Ours& o, const char* bodies) {
    swetest::Query q;
    q.jd_ut = o.jd_ut;
    q.bodies = bodies;
    q.longitude_deg = o.longitude;
    q.latitude_deg = o.latitude;
    q.sidereal = true;
    return q;
}

}  // namespace

std::vector<Sample> measure_many(const std::vector<Birth>& births, std::size_t with_angles) {
    std::vector<Ours> all;
    std::vector<double> instants;
    for (const Birth& b : births) {
        all.push_back(ours(b));
        instants.push_back(all.back().jd_ut);
    }
    const std::vector<swetest::Rows> series = swetest::query_series(instants, kBodyLetters, true);
    if (series.size() != births.size()) return {};
    std::vector<Sample> out(births.size());
    for (std::size_t k = 0; k < births.size(); ++k) {
        Sample& s = out[k];
        // No real error is negative, so -1 marks a slot as unmeasured and cannot raise a maximum
        // that starts at 0.
        s.err.fill(-1);
        s.ok = compare(
            all[k], series[k], [](std::size_t i) { return !is_angle(i); }, s);
        if (k < with_angles && s.ok) {
            s.command = swetest::command(query_of(all[k], ""));
            s.ok = compare(all[k], swetest::parse_rows(swetest::run(s.command)), is_angle, s);
        }
    }
    return out;
}

std::vector<Birth> births_in(int from_year, int to_year, int count, unsigned seed) {
    auto next = [&seed](int n) {
        // Unsigned overflow wraps, so the sequence is the same everywhere. The low bits of such a
        // generator repeat quickly, hence the shift.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    std::vector<Birth> out;
    for (int i = 0; i < count; ++i) {
        Birth b;
        // The order of the draws is part of the result: moving one changes every birth a seed
        // gives.
        b.year = from_year + next(to_year - from_year + 1);
        b.month = 1 + next(12), b.day = 1 + next(28);
        b.hours = next(24), b.minutes = next(60);
        b.lat_degrees = -60 + next(121);
        // At 60 degrees any minutes would pass the limit: -60 with 30 would lie at 60.5 south.
        b.lat_minutes = std::abs(b.lat_degrees) == 60 ? 0 : next(60);
        b.long_degrees = -179 + next(359), b.long_minutes = next(60);
        out.push_back(b);
    }
    return out;
}

}  // namespace horo::accuracy
