// Charts for the layout tests: the fullest boxes met in 10,000 generated people, a box with
// the ten names the printed chart holds at most, and small cases.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "horo/pictures/square_chart.h"

namespace pictures_test {

using horo::pictures::ChartBody;
using horo::pictures::SignPosition;
using horo::pictures::SquareChart;

// A body as "NAME", "NAME d m" or "NAME d m R".
inline ChartBody body(const std::string& label, int degrees = -1, int minutes = 0, bool retro = false) {
    ChartBody b{label, std::nullopt, retro};
    if (degrees >= 0) b.position = SignPosition{degrees, minutes};
    return b;
}

inline SquareChart chart(std::string name,
                         std::initializer_list<std::pair<int, std::vector<ChartBody>>> signs) {
    SquareChart c;
    c.name = std::move(name);
    for (const auto& [sign, bodies] : signs) c.signs[sign - 1] = bodies;
    return c;
}

// The fullest RASI box of `horo_gen_people 10000` (seed 1947): person 2432, eight bodies
// in MESHA (fullest_box, see README.md).
inline SquareChart fullest_rasi_of_10000() {
    return chart("RASI", {{1, {body("SURY", 7, 1), body("CHAN", 25, 25), body("KUJA", 29, 2),
                               body("SUKR", 20, 26), body("RAHU", 15, 41), body("LAGN", 0, 45),
                               body("NEPT", 7, 25), body("PLUT", 29, 58)}},
                          {4, {body("URAN", 15, 47)}},
                          {6, {body("GURU", 2, 35, true)}},
                          {7, {body("KETU", 15, 41)}},
                          {10, {body("SANI", 22, 34)}},
                          {11, {body("GULI", 5, 25)}},
                          {12, {body("BUDH", 9, 41)}}});
}

// The fullest box of all charts of the same people: person 5039's BHAVA chart, nine
// bodies in MITHUNA.
inline SquareChart fullest_bhava_of_10000() {
    return chart("BHAVA", {{3, {body("SURY"), body("BUDH"), body("SUKR"), body("SANI"), body("KETU"),
                                body("LAGN"), body("NEPT"), body("PLUT"), body("GULI")}},
                           {5, {body("KUJA")}},
                           {9, {body("CHAN"), body("RAHU")}},
                           {10, {body("URAN")}},
                           {12, {body("GURU")}}});
}

// Ten bodies in one box (the most the printed chart holds), each with its position and
// retrograde: the widest list there can be, in SIMHA.
inline SquareChart ten_in_one_rasi() {
    const char* names[10] = {"SURY", "CHAN", "KUJA", "BUDH", "GURU",
                             "SUKR", "SANI", "RAHU", "KETU", "LAGN"};
    std::vector<ChartBody> bodies;
    for (int i = 0; i < 10; ++i) bodies.push_back(body(names[i], 20 + i, 50 + i, true));
    return chart("RASI", {{5, bodies}});
}

// Ten names without positions in one box, the rest of the fourteen elsewhere.
inline SquareChart ten_in_one_navamsa() {
    return chart("NAVAMSA",
                 {{9, {body("SURY"), body("CHAN"), body("KUJA"), body("BUDH"), body("GURU"),
                       body("SUKR"), body("SANI"), body("RAHU"), body("KETU"), body("LAGN")}},
                  {1, {body("URAN")}},
                  {2, {body("NEPT")}},
                  {12, {body("PLUT"), body("GULI")}}});
}

// One body in every sign, and an empty chart.
inline SquareChart one_in_each() {
    const char* names[12] = {"SURY", "CHAN", "KUJA", "BUDH", "GURU", "SUKR",
                             "SANI", "RAHU", "KETU", "LAGN", "URAN", "GULI"};
    SquareChart c;
    c.name = "RASI";
    for (int s = 1; s <= 12; ++s) c.signs[s - 1] = {body(names[s - 1], s * 2, s * 4, s % 3 == 0)};
    return c;
}

inline SquareChart empty_chart() { return chart("NAVAMSA", {}); }

}  // namespace pictures_test
