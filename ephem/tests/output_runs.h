// The runs the output tests share: ephem with --json and --table on the example and on
// instants generated over 1600-2400, each also run without options, in temporary directories.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ephem/tests/run.h"

namespace ephem_test {

using Json = nlohmann::json;
using Pointer = nlohmann::json::json_pointer;

inline const std::string kEphem = suite_test::quoted(EPHEM_BIN);
inline const std::string kMkxyz1 = suite_test::quoted(MKXYZ1_BIN);
inline constexpr double kArcsecPerDeg = 3600;
inline constexpr double kCircleArcsec = 1296000;

// Planet index order of XYZ2.DAT, and the JSON names.
inline const char* const kPlanets[] = {"mars",   "mercury", "jupiter", "venus",
                                       "saturn", "uranus",  "neptune"};

// One run: the input and result records, the JSON and the table.
struct OutputRun {
    std::string label;
    std::vector<std::string> xyz1, xyz2;
    Json json;
    std::string json_text, table;
};

// The example and `count` instants spread over 1600-2400 at places all over the globe.
inline std::vector<std::string> mkxyz1_arguments(int count) {
    std::vector<std::string> args;
    unsigned x = 1947;
    auto next = [&x](unsigned n) { return (x = x * 1103515245u + 12345u) / 65536 % n; };
    for (int k = 0; k < count; ++k) {
        char a[96];
        std::snprintf(a, sizeof a, "--lat %.2f --lon %.2f %04u-%02u-%02uT%02u:%02u",
                      static_cast<int>(next(17800)) / 100.0 - 89,
                      static_cast<int>(next(36000)) / 100.0 - 180, 1600 + next(801), 1 + next(12),
                      1 + next(28), next(24), next(60));
        args.push_back(a);
    }
    return args;
}

inline OutputRun run_ephem(const TempDir& dir, const std::string& label) {
    OutputRun r;
    r.label = label;
    // Without options, then with both: the records must not differ.
    const RunResult plain = run_in(dir, kEphem);
    EXPECT_EQ(plain.status, 0) << plain.err;
    const std::string plain_xyz2 = suite_test::read_file(dir / "XYZ2.DAT");
    const RunResult both = run_in(dir, kEphem + " --json out.json --table");
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(both.err, "");
    EXPECT_EQ(suite_test::read_file(dir / "XYZ2.DAT"), plain_xyz2);
    r.xyz1 = records(suite_test::read_file(dir / "XYZ1.DAT"));
    r.xyz2 = records(plain_xyz2);
    r.json_text = suite_test::read_file(dir / "out.json");
    r.json = Json::parse(r.json_text);
    r.table = both.out;
    return r;
}

inline std::vector<OutputRun> runs_of_instants(const TempDir& keep) {
    std::vector<OutputRun> runs;
    {
        TempDir dir;
        suite_test::write_file(dir / "XYZ1.DAT", suite_test::read_file(EXAMPLE_XYZ1));
        runs.push_back(run_ephem(dir, "examples/XYZ1.DAT"));
    }
    for (const std::string& args : mkxyz1_arguments(100)) {
        TempDir dir;
        EXPECT_EQ(run_in(dir, kMkxyz1 + " " + args).status, 0) << args;
        runs.push_back(run_ephem(dir, args));
    }
    for (std::size_t k = 0; k < runs.size(); ++k)
        suite_test::write_file(keep / ("run" + std::to_string(k) + ".json"), runs[k].json_text);
    return runs;
}

// The runs, made once for all the tests of the program; each JSON is kept as runK.json in
// keep() (run0 the example).
class OutputRuns : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        keep_ = new TempDir;
        runs_ = new std::vector<OutputRun>(runs_of_instants(*keep_));
    }
    static void TearDownTestSuite() {
        delete runs_;
        delete keep_;
    }
    static inline TempDir* keep_ = nullptr;
    static inline std::vector<OutputRun>* runs_ = nullptr;
};

}  // namespace ephem_test
