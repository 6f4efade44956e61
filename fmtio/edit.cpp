// Conversion of single fields: integers, fixed-point and exponent forms, both ways.
//
// Output rounds the exact binary value to nearest, exact ties away from zero (the
// "compatible" rounding of the later standards). A value that rounds to zero prints
// without a minus sign; the optional zero before the point is written when there is room.
// A value that does not fit fills its field with asterisks.
#include "fmtio/fast_edit.h"
#include "fmtio/program.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace fmtio {

using namespace fast;

namespace {

// Round a digit string half up at `keep` digits (the digits are of the exact value, so
// "half up" on them is ties away from zero). Returns the new length (one more on carry out
// of the leading digit, which becomes '1').
std::size_t round_digits(char* digits, std::size_t n, std::size_t keep) {
    if (keep >= n) return n;
    bool up = digits[keep] >= '5';
    if (up) {
        std::size_t i = keep;
        while (i > 0) {
            --i;
            if (digits[i] != '9') {
                ++digits[i];
                return keep;
            }
            digits[i] = '0';
        }
        std::memmove(digits + 1, digits, keep);
        digits[0] = '1';
        return keep + 1;
    }
    return keep;
}

// Lays out a fixed-point field from the digits of the rounded magnitude times 10^d.
void layout_fixed(char* out, unsigned w, unsigned d, bool negative, const char* digits, std::size_t n) {
    while (n > 1 && digits[0] == '0') {  // leading zeros are no part of the integer digits
        ++digits;
        --n;
    }
    bool nonzero = false;
    for (std::size_t i = 0; i < n; ++i) nonzero |= digits[i] != '0';
    negative = negative && nonzero;
    if (n == 1 && digits[0] == '0') n = 0;  // zero: no digits at all, only padding below
    std::size_t int_len = n > d ? n - d : 0;
    std::size_t len = (negative ? 1 : 0) + int_len + 1 + d;
    bool zero_before_point = int_len == 0 && (len + 1 <= w || d == 0);
    if (zero_before_point) ++len;
    if (len > w) return stars(out, w);
    char* p = out;
    blanks(p, w - len);
    p += w - len;
    if (negative) *p++ = '-';
    if (zero_before_point) *p++ = '0';
    std::memcpy(p, digits, int_len);
    p += int_len;
    *p++ = '.';
    // fraction: d digits, zeros first when the number has fewer digits than d
    std::size_t frac_have = n - int_len;
    std::memset(p, '0', d - frac_have);
    p += d - frac_have;
    std::memcpy(p, digits + int_len, frac_have);
}

bool non_finite(char* out, unsigned w, double v) {
    if (std::isfinite(v)) return false;
    const char* t = std::isnan(v) ? "NaN" : (v < 0 ? (w >= 9 ? "-Infinity" : "-Inf") : (w >= 8 ? "Infinity" : "Inf"));
    std::size_t len = std::strlen(t);
    if (len > w) {
        stars(out, w);
    } else {
        std::memset(out, ' ', w - len);
        std::memcpy(out + w - len, t, len);
    }
    return true;
}

// Bits in the odd part of 10^d, that is in 5^d.
constexpr int kBits5[] = {0, 3, 5, 7, 10, 12, 14, 17, 19, 21, 24, 26, 28};  // d <= 12

// Digits of the exact decimal expansion of `a` (a finite, non-negative double) in fixed
// notation, the point removed; `frac` receives the number of digits after the point.
// Holds every digit a double can have (309 before the point, 1074 after).
constexpr std::size_t kExactChars = 1500;
std::size_t exact_fixed(double a, char* buf, std::size_t& frac) {
    auto r = std::to_chars(buf, buf + kExactChars, a, std::chars_format::fixed, 1100);
    std::size_t n = static_cast<std::size_t>(r.ptr - buf);
    char* point = static_cast<char*>(std::memchr(buf, '.', n));
    std::size_t int_len = static_cast<std::size_t>(point - buf);
    std::memmove(point, point + 1, n - int_len - 1);
    frac = n - int_len - 1;
    return n - 1;
}

}  // namespace

void edit_int(char* out, unsigned w, std::int64_t v) { put_int(out, w, v); }

void edit_fixed(char* out, unsigned w, unsigned d, double v) {
    if (non_finite(out, w, v)) return;
    const bool negative = std::signbit(v);
    const double a = std::fabs(v);
    // Fast path: the scaled value a * 10^d is exact when the odd part of a's significand and
    // 5^d fit 53 bits together; every single-precision value with d <= 12 qualifies.
    if (d < std::size(kBits5)) {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
        bool exact = a == 0.0;
        if (!exact && (bits >> 52) != 0) {
            std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
            m >>= std::countr_zero(m);
            exact = (64 - std::countl_zero(m)) + kBits5[d] <= 53;
        }
        if (exact && put_fixed_exact(out, w, d, a, negative ? 1u : 0u)) return;
    }
    // General path: from the exact decimal expansion.
    char buf[kExactChars];
    std::size_t frac = 0;
    std::size_t n = exact_fixed(a, buf, frac);
    std::size_t keep = n - frac + d;
    n = round_digits(buf, n, keep);
    layout_fixed(out, w, d, negative, buf, n);
}

void edit_exp(char* out, unsigned w, unsigned d, double v, char letter) {
    if (non_finite(out, w, v)) return;
    const bool negative = std::signbit(v) && v != 0.0;
    const double a = std::fabs(v);
    char digits[kExactChars];
    int exp10 = 0;  // value = 0.ddd... * 10^exp10
    if (a == 0.0) {
        std::memset(digits, '0', d);
    } else {
        // d + 1 significant digits first: an exact tie at d digits shows there as a final 5,
        // and only then is the long exact expansion needed.
        char buf[kExactChars];
        auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, static_cast<int>(d));
        bool maybe_tie = buf[d == 0 ? 0 : d + 1] == '5';
        if (maybe_tie) r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 780);
        else r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, d == 0 ? 0 : static_cast<int>(d) - 1);
        // buf: D[.DDDD]e±XX
        char* e = static_cast<char*>(std::memchr(buf, 'e', static_cast<std::size_t>(r.ptr - buf)));
        std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exp10);
        exp10 += 1;
        std::size_t n = 0;
        for (char* p = buf; p < e; ++p)
            if (*p != '.') digits[n++] = *p;
        if (maybe_tie) {
            std::size_t m = round_digits(digits, n, d);
            if (m > d) ++exp10;  // 9.99...95 became 10.0...
        }
    }
    // [-][0].d...dE±XX, or ±XXX without the letter for exponents of three digits
    const int ea = exp10 < 0 ? -exp10 : exp10;
    const unsigned exp_len = 4;
    unsigned len = (negative ? 1 : 0) + 1 + d + exp_len;
    bool zero_before_point = len + 1 <= w;
    if (zero_before_point) ++len;
    if (len > w || ea > 999) return stars(out, w);
    char* p = out;
    std::memset(p, ' ', w - len);
    p += w - len;
    if (negative) *p++ = '-';
    if (zero_before_point) *p++ = '0';
    *p++ = '.';
    std::memcpy(p, digits, d);
    p += d;
    if (ea <= 99) {
        *p++ = letter;
        *p++ = exp10 < 0 ? '-' : '+';
        *p++ = static_cast<char>('0' + ea / 10);
        *p++ = static_cast<char>('0' + ea % 10);
    } else {
        *p++ = exp10 < 0 ? '-' : '+';
        *p++ = static_cast<char>('0' + ea / 100);
        *p++ = static_cast<char>('0' + ea / 10 % 10);
        *p++ = static_cast<char>('0' + ea % 10);
    }
}

// ---- input ----

namespace {

// The field with its blanks removed.
std::size_t squeeze(const char* field, unsigned w, char* out) {
    std::size_t n = 0;
    for (unsigned i = 0; i < w; ++i)
        if (field[i] != ' ') out[n++] = field[i];
    return n;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Parses [sign] digits [. digits] [exponent] into a decimal string "±DIGITSe±N" ready for
// from_chars. A field without a point takes d implied decimals.
bool real_text(const char* field, unsigned w, unsigned d, char* out, std::size_t& out_len, bool& zero) {
    char s[kMaxRecord + 1];
    std::size_t n = squeeze(field, w, s);
    std::size_t o = 0;
    zero = n == 0;
    if (zero) return true;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') out[o++] = s[i++];
    std::size_t mant_digits = 0, frac_digits = 0;
    bool point = false;
    bool significant = false;
    for (; i < n; ++i) {
        if (is_digit(s[i])) {
            ++mant_digits;
            if (point) ++frac_digits;
            if (s[i] != '0') significant = true;
            if (significant || point) out[o++] = s[i];  // leading zeros before the point dropped
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (mant_digits == 0) return false;
    long exponent = 0;
    if (i < n) {
        if (s[i] == 'E' || s[i] == 'D' || s[i] == 'e' || s[i] == 'd') ++i;
        else if (s[i] != '+' && s[i] != '-') return false;
        bool neg = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
        if (i == n) return false;
        for (; i < n; ++i) {
            if (!is_digit(s[i])) return false;
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (neg) exponent = -exponent;
    }
    zero = !significant;
    if (zero) return true;
    exponent -= static_cast<long>(point ? frac_digits : d);
    out[o++] = 'e';
    auto r = std::to_chars(out + o, out + o + 16, exponent);
    out_len = static_cast<std::size_t>(r.ptr - out);
    return true;
}

template <class Real>
bool scan_real_as(const char* field, unsigned w, unsigned d, Real& v) {
    char text[kMaxRecord + 24];
    std::size_t len = 0;
    bool zero = false;
    if (!real_text(field, w, d, text, len, zero)) return false;
    bool negative = false;
    for (unsigned i = 0; i < w; ++i)
        if (field[i] != ' ') {
            negative = field[i] == '-';
            break;
        }
    if (zero) {
        v = negative ? -Real(0) : Real(0);
        return true;
    }
    const char* b = text + (text[0] == '+' ? 1 : 0);
    Real r{};
    auto res = std::from_chars(b, text + len, r);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small underflows to zero; too large is no number this item can hold.
        const char* e = static_cast<const char*>(std::memchr(text, 'e', len));
        long exponent = 0;
        std::from_chars(e + 1, text + len, exponent);
        long digits = static_cast<long>(e - b) - (b[0] == '-' ? 1 : 0);
        if (digits + exponent > 0) return false;
        v = negative ? -Real(0) : Real(0);
        return true;
    }
    if (res.ec != std::errc() || res.ptr != text + len || !std::isfinite(r)) return false;
    v = r;
    return true;
}

}  // namespace

bool scan_int(const char* field, unsigned w, std::int64_t lo, std::int64_t hi, std::int64_t& v) {
    char s[kMaxRecord + 1];
    std::size_t n = squeeze(field, w, s);
    if (n == 0) {
        v = 0;
        return true;
    }
    std::size_t i = 0;
    bool neg = false;
    if (s[0] == '+' || s[0] == '-') neg = s[i++] == '-';
    if (i == n) return false;
    std::int64_t limit = neg ? -lo : hi;  // largest magnitude allowed
    std::int64_t m = 0;
    for (; i < n; ++i) {
        if (!is_digit(s[i])) return false;
        m = m * 10 + (s[i] - '0');
        if (m > limit) return false;
    }
    v = neg ? -m : m;
    return true;
}

bool scan_real(const char* field, unsigned w, unsigned d, double& v) { return scan_real_as(field, w, d, v); }
bool scan_real(const char* field, unsigned w, unsigned d, float& v) { return scan_real_as(field, w, d, v); }

}  // namespace fmtio
