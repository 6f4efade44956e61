// One-based fixed tables: the body index, the sign number, the slots of the ephemeris records
// and every other index of horo and ephem run from 1, so the tables do too. Storage is a plain
// array (no allocation); an index outside 1..N is a programming error and is caught by the
// assertion in debug and sanitizer builds.
#pragma once

#include <cassert>
#include <cstddef>
#include <span>

namespace suite {

template <class T, int N>
struct Table {
    T v[N]{};

    constexpr T& operator[](int i) {
        assert(i >= 1 && i <= N);
        return v[i - 1];
    }
    constexpr const T& operator[](int i) const {
        assert(i >= 1 && i <= N);
        return v[i - 1];
    }
    static constexpr int size() { return N; }
    // Elements first..last (1-based, inclusive) as a span, e.g. for a run of text cells.
    constexpr std::span<T> range(int first, int last) {
        assert(first >= 1 && last <= N && first <= last + 1);
        return {v + (first - 1), static_cast<std::size_t>(last - first + 1)};
    }
    constexpr std::span<const T> range(int first, int last) const {
        assert(first >= 1 && last <= N && first <= last + 1);
        return {v + (first - 1), static_cast<std::size_t>(last - first + 1)};
    }
    constexpr std::span<T> all() { return {v, N}; }
    constexpr std::span<const T> all() const { return {v, N}; }
    constexpr void fill(const T& x) {
        for (T& e : v) e = x;
    }
};

}  // namespace suite
