// Approved files: a program's output checked by hand once and kept in the repository; a
// test compares a fresh output with it byte for byte. Nothing writes an approved file
// except a run with SUITE_REGENERATE=1, which rewrites every approved file a test compares
// with (and skips the comparison): check each change by hand with `git diff` before
// committing it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/files.h"

namespace suite_test {

inline bool regenerating() {
    const char* v = std::getenv("SUITE_REGENERATE");
    return v != nullptr && std::string(v) == "1";
}

// Success when `actual` is the approved file's content; otherwise the first differing line.
inline testing::AssertionResult matches_approved(const std::string& actual,
                                                 const std::filesystem::path& approved) {
    if (regenerating()) {
        write_file(approved, actual);
        return testing::AssertionSuccess() << "wrote " << approved;
    }
    if (!std::filesystem::exists(approved))
        return testing::AssertionFailure()
               << approved << " is missing (SUITE_REGENERATE=1 writes it; check it by hand)";
    const std::string expected = read_file(approved);
    if (actual == expected) return testing::AssertionSuccess();
    const std::vector<std::string> want = lines_of(expected), got = lines_of(actual);
    const std::size_t n = std::min(want.size(), got.size());
    for (std::size_t i = 0; i < n; ++i)
        if (want[i] != got[i])
            return testing::AssertionFailure()
                   << "differs from " << approved << " at line " << i + 1 << "\n  approved: ["
                   << want[i] << "]\n  actual:   [" << got[i] << "]";
    return testing::AssertionFailure()
           << "differs from " << approved << ": " << got.size() << " lines instead of "
           << want.size() << " (or in the line ends)";
}

}  // namespace suite_test
