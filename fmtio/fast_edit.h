// The quick paths of the field routines, shared by the field routines and the statement
// plans (which inline them). Private to the engine.
#pragma once

#include "fmtio/program.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace fmtio::fast {

inline void stars(char* out, unsigned w) { std::memset(out, '*', w); }

// n blanks at p; short runs as one block of 16 (the field routines' slack allows it).
inline void blanks(char* p, std::size_t n) {
    static constexpr char k16[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    if (n <= 16) std::memcpy(p, k16, 16);
    else std::memset(p, ' ', n);
}

// Two decimal digits of each number below 100.
constexpr auto kPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char>('0' + i / 10);
        t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

constexpr std::uint64_t kPow10u[20] = {1ull,
                                       10ull,
                                       100ull,
                                       1000ull,
                                       10000ull,
                                       100000ull,
                                       1000000ull,
                                       10000000ull,
                                       100000000ull,
                                       1000000000ull,
                                       10000000000ull,
                                       100000000000ull,
                                       1000000000000ull,
                                       10000000000000ull,
                                       100000000000000ull,
                                       1000000000000000ull,
                                       10000000000000000ull,
                                       100000000000000000ull,
                                       1000000000000000000ull,
                                       10000000000000000000ull};

// Number of decimal digits of u (1 for 0).
inline unsigned digit_count(std::uint64_t u) {
    u |= 1;  // 0 has one digit, as 1 has
    unsigned t = static_cast<unsigned>((64 - std::countl_zero(u)) * 1233) >> 12;
    return t + (u >= kPow10u[t] ? 1u : 0u);
}

// Writes the n lowest decimal digits of u, ending just before `end` (leading zeros as
// needed), two at a time; returns what is left of u (u / 10^n).
template <class U>
inline U put_digits(char* end, U u, unsigned n) {
    while (n >= 2) {
        U q = u / 100;
        auto two = static_cast<unsigned>(u - q * 100);
        end -= 2;
        std::memcpy(end, &kPairs[2 * two], 2);
        u = q;
        n -= 2;
    }
    if (n != 0) {
        U q = u / 10;
        *--end = static_cast<char>('0' + (u - q * 10));
        u = q;
    }
    return u;
}

// As layout_fixed, from the rounded magnitude times 10^d as an integer, written from the
// right end of the field.
// OnBlanks: the field is blank already, only the number is written (exactly in the field).
template <bool OnBlanks = false>
inline void layout_fixed_scaled(char* out, unsigned w, unsigned d, unsigned sign, std::uint64_t r) {
    const unsigned n = r == 0 ? 0 : digit_count(r);
    const unsigned negative = n > 0 ? sign : 0u;  // a minus sign only on a value that is not zero
    const unsigned int_len = n > d ? n - d : 0;
    unsigned len = negative + int_len + 1 + d;
    const bool zero_before_point = int_len == 0 && (len + 1 <= w || d == 0);
    if (zero_before_point) ++len;
    if (len > w) return stars(out, w);
    if (!OnBlanks) blanks(out, w - len);
    // from the right: fraction (zeros where r has no digits), point, integer digits
    char* p = out + w - d;
    if (r <= 0xFFFFFFFFu) {  // the usual case, in quicker 32-bit arithmetic
        auto q = put_digits(out + w, static_cast<std::uint32_t>(r), d);
        p[-1] = '.';
        put_digits(p - 1, q, int_len);
    } else {
        auto q = put_digits(out + w, r, d);
        p[-1] = '.';
        put_digits(p - 1, q, int_len);
    }
    p -= 1 + int_len;
    if (zero_before_point) *--p = '0';
    if (negative) *--p = '-';
}

inline void put_int(char* out, unsigned w, std::int64_t v) {
    std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    if (u < 100 && w - 1 < 16) {  // the usual case: two digits at most, a field of 1 to 16
        const unsigned n = u < 10 ? 1 : 2;
        const unsigned len = n + (v < 0 ? 1 : 0);
        if (len <= w) {
            blanks(out, 16);
            out[w - 1] = kPairs[2 * u + 1];
            if (n == 2) out[w - 2] = kPairs[2 * u];
            if (v < 0) out[w - len] = '-';
            return;
        }
    }
    const unsigned n = digit_count(u);
    const unsigned len = n + (v < 0 ? 1 : 0);
    if (len > w) return stars(out, w);
    blanks(out, w - len);
    if (v < 0) out[w - len] = '-';
    if (u <= 0xFFFFFFFFu) put_digits(out + w, static_cast<std::uint32_t>(u), n);
    else put_digits(out + w, u, n);
}

// As put_int, into a field that is blank already: only the number is written, exactly in
// the field.
inline void put_int_on_blanks(char* out, unsigned w, std::int64_t v) {
    const std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const unsigned n = u < 10 ? 1 : u < 100 ? 2 : digit_count(u);
    const unsigned len = n + (v < 0 ? 1 : 0);
    if (len > w) return stars(out, w);
    if (v < 0) out[w - len] = '-';
    if (u < 100) {  // the usual case
        out[w - 1] = kPairs[2 * u + 1];
        if (n == 2) out[w - 2] = kPairs[2 * u];
    } else if (u <= 0xFFFFFFFFu) {
        put_digits(out + w, static_cast<std::uint32_t>(u), n);
    } else {
        put_digits(out + w, u, n);
    }
}

// Fw.d of a value whose magnitude a, scaled by 10^d, is exact in double (every
// single-precision value with d <= 12): false when it is too large for this path.
template <bool OnBlanks = false>
inline bool put_fixed_exact(char* out, unsigned w, unsigned d, double a, unsigned sign) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (d >= std::size(kPow10)) return false;
    const double x = a * kPow10[d];
    if (!(x < 0x1p52)) return false;  // NaN too
    auto r = static_cast<std::uint64_t>(x);
    if (x - static_cast<double>(r) >= 0.5) ++r;  // the subtraction is exact: ties go up
    layout_fixed_scaled<OnBlanks>(out, w, d, sign, r);
    return true;
}

}  // namespace fmtio::fast
