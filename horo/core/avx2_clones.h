// The hottest stages of horo compiled twice, and how the four-lane helpers know which
// version runs.
#pragma once

// The hottest stages are compiled twice on x86-64 Linux, for the baseline and for
// processors with AVX2, and the loader picks one (an ifunc). AVX2 brings no fused
// multiply-add and the numeric code is built without contraction, so both versions do
// the same IEEE operations. -DHORO_NO_AVX2_CLONES builds the baseline version alone (to
// compare the two).
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(HORO_NO_AVX2_CLONES)
#define HORO_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#define HORO_AVX2_DISPATCH 1
#else
#define HORO_AVX2_CLONES
#define HORO_AVX2_DISPATCH 0
#endif

namespace horo {

// Whether 256-bit vectors are one instruction here: the four-at-a-time helpers otherwise
// take their arguments in pairs (a compiler splits a 256-bit vector badly without AVX).
// The answer never changes during a run, so the branch on it is always predicted. The
// helpers are fast only inlined into code compiled for AVX2 too (HORO_AVX2_CLONES);
// elsewhere they give the same results, slowly.
inline bool wide_vectors() {
#if HORO_AVX2_DISPATCH
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace horo
