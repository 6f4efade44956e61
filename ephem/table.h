// One-based fixed tables: the planet index and the slots of the longitude list run from 1,
// so the tables do too. Storage is a plain array; an index outside 1..N is a programming
// error, caught by the assertion in debug and sanitizer builds.
#pragma once

#include <cassert>

namespace ephem {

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
};

}  // namespace ephem
