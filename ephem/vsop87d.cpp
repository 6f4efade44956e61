// vsop87d_position: heliocentric longitude, latitude and radius vector of the Earth, Uranus
// or Neptune from the VSOP87D series (Bretagnon and Francou 1988), referred to the
// dynamical ecliptic and equinox of date. Each coordinate is the sum over k of
// tau^k * sum A cos(B + C tau); L is then reduced to [0, 2 pi).
// Source: see the provenance text at the head of vsop87d_terms.inc.
#include "ephem/vsop87d.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <span>

namespace ephem {

namespace {
#include "ephem/vsop87d_terms.inc"

double evaluate(std::span<const Vsop87Series> series, double tau) {
    // Horner in tau over the powers, highest first.
    double x = 0;
    for (std::size_t k = series.size(); k-- > 0;) {
        double sum = 0;
        for (std::size_t i = 0; i < series[k].count; ++i) {
            const Vsop87Term& t = series[k].terms[i];
            sum += t.a * std::cos(t.b + t.c * tau);
        }
        x = x * tau + sum;
    }
    return x;
}
}  // namespace

HelioPosition vsop87d_position(Vsop87Body body, double tau) {
    std::span<const Vsop87Series> l, b, r;
    switch (body) {
        case Vsop87Body::Earth:
            l = earth_L, b = earth_B, r = earth_R;
            break;
        case Vsop87Body::Uranus:
            l = uranus_L, b = uranus_B, r = uranus_R;
            break;
        case Vsop87Body::Neptune:
            l = neptune_L, b = neptune_B, r = neptune_R;
            break;
    }
    constexpr double two_pi = 2 * std::numbers::pi;
    double lon = std::fmod(evaluate(l, tau), two_pi);
    if (lon < 0) lon += two_pi;
    return {lon, evaluate(b, tau), evaluate(r, tau)};
}

}  // namespace ephem
