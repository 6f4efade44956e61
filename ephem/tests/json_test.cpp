// ephem --json and --table on the real program: for the example and for instants generated
// over 1600-2400, the JSON validates against schema/ephem.schema.json (python3-jsonschema),
// each of its values is the value of XYZ2.DAT (or of XYZ1.DAT) converted, the table shows
// the same numbers rounded, and XYZ2.DAT is byte for byte what ephem writes without options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/tolerances.h"
#include "ephem/tests/output_runs.h"

namespace {

using namespace ephem_test;
using JsonOutput = OutputRuns;

bool have_jsonschema() {
    return std::system("python3 -c 'import jsonschema' >/dev/null 2>&1") == 0;
}

std::string validate(const TempDir& dir, const std::string& files) {
    const RunResult r = run_in(dir, "python3 " + suite_test::quoted(VALIDATE_JSON) + " " +
                                        suite_test::quoted(SCHEMA_FILE) + " " + files);
    return std::to_string(r.status) + ":" + r.out + r.err;
}

TEST_F(JsonOutput, ValidatesAgainstTheSchema) {
    if (!have_jsonschema()) GTEST_SKIP() << "python3-jsonschema not installed (scripts/setup.sh)";
    EXPECT_EQ(validate(*keep_, "run*.json"), "0:");
    // The schema refuses what it should: each of these breaks one rule.
    struct Broken {
        const char* what;
        const char* pointer;
        Json value;  // null: the field removed
    } broken[] = {
        {"a field missing", "/sun/distance_au", nullptr},
        {"a planet missing", "/planets/venus", nullptr},
        {"an unknown field", "/moon/distance_au", 1.0},
        {"a flag that is a number", "/planets/mars/retrograde", 1.0},
        {"a text for a number", "/nutation/longitude_deg", "-13"},
        {"a time of another form", "/instant/universal_time", "1947-08-14 18:30"},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.what);
        Json j = (*runs_)[0].json;
        const Pointer p(b.pointer);
        if (b.value.is_null()) {
            j[p.parent_pointer()].erase(p.back());
        } else {
            j[p] = b.value;
        }
        suite_test::write_file(*keep_ / "broken.json", j.dump());
        EXPECT_EQ(validate(*keep_, "broken.json").rfind("1:broken.json: ", 0), 0u)
            << validate(*keep_, "broken.json");
    }
}

// Each JSON value is the record's value converted: arcseconds to degrees, 1.000 to true.
TEST_F(JsonOutput, EveryValueIsTheRecordsValueConverted) {
    struct Field {
        std::string pointer;
        bool from_input;  // a line of XYZ1.DAT, else of XYZ2.DAT
        int line;
        bool angle;  // arcsec in the record, degrees in the JSON
    };
    std::vector<Field> fields = {
        {"/moon/latitude_argument_correction_deg", false, 1, true},
        {"/moon/latitude_deg", false, 2, true},
        {"/ascendant/longitude_deg", false, 3, true},
        {"/sun/longitude_deg", false, 4, true},
        {"/moon/longitude_deg", false, 5, true},
        {"/ascending_node/longitude_deg", false, 13, true},
        {"/descending_node/longitude_deg", false, 14, true},
        {"/midheaven/longitude_deg", false, 15, true},
        {"/pluto/longitude_deg", false, 16, true},
        {"/instant/t_centuries", true, 21, false},
        {"/nutation/longitude_deg", true, 29, true},
        {"/aberration/longitude_deg", true, 30, true},
        {"/sun/distance_au", true, 37, false},
        {"/mean_arguments/moon_elongation_deg", true, 38, true},
        {"/mean_arguments/sun_mean_longitude_deg", true, 39, true},
        {"/mean_arguments/moon_node_deg", true, 40, true},
        {"/mean_arguments/sun_anomaly_deg", true, 41, true},
        {"/mean_arguments/moon_anomaly_deg", true, 42, true},
        {"/sun/geometric_longitude_deg", true, 44, true},
    };
    for (int i = 1; i <= 7; ++i) {
        const std::string p = std::string("/planets/") + kPlanets[i - 1];
        fields.push_back({p + "/longitude_deg", false, 5 + i, true});
        fields.push_back({p + "/latitude_deg", false, 16 + i, true});
        fields.push_back({p + "/mean_longitude_deg", false, 23 + i, true});
        fields.push_back({p + "/heliocentric/latitude_deg", false, 30 + i, true});
        fields.push_back({p + "/heliocentric/distance_au", false, 37 + i, false});
        fields.push_back({p + "/heliocentric/longitude_deg", false, 44 + i, true});
        fields.push_back({p + "/distance_au", false, 51 + i, false});
    }
    for (const OutputRun& r : *runs_) {
        SCOPED_TRACE(r.label);
        for (const Field& f : fields) {
            SCOPED_TRACE(f.pointer);
            const std::string& text = (f.from_input ? r.xyz1 : r.xyz2)[f.line - 1];
            const double record = real_of(text.substr(1));
            const double got = r.json.at(Pointer(f.pointer)).get<double>();
            EXPECT_NEAR(f.angle ? got * kArcsecPerDeg : got, record,
                        tol::ephem::kSixteenDigitsRelative * std::fabs(record));
        }
        // The seven flags share line 59.
        for (int i = 1; i <= 7; ++i) {
            const std::string flag = r.xyz2[58].substr(6 * (i - 1), 6);
            EXPECT_EQ(r.json["planets"][kPlanets[i - 1]]["retrograde"].get<bool>(),
                      flag == " 1.000")
                << kPlanets[i - 1];
        }
        const double t = r.json["instant"]["t_centuries"].get<double>();
        EXPECT_NEAR(r.json["instant"]["julian_day"].get<double>(), 2415020 + 36525 * t,
                    tol::ephem::kSecondOfTimeDays);
    }
}

// mkxyz1's instants are whole minutes of universal time; the JSON gives them back.
TEST_F(JsonOutput, UniversalTimeIsTheInstantGiven) {
    for (std::size_t k = 1; k < runs_->size(); ++k) {
        const OutputRun& r = (*runs_)[k];
        const std::string given = r.label.substr(r.label.rfind(' ') + 1);
        EXPECT_EQ(r.json["instant"]["universal_time"].get<std::string>(), given + ":00Z");
    }
    EXPECT_EQ((*runs_)[0].json["instant"]["universal_time"], "1947-08-14T18:30:00Z");
}

// --json - writes the same object to standard output, with a line feed; the file has the
// CR LF of every record the programs write to disk.
TEST(Json, StandardOutputHoldsTheSameObject) {
    TempDir dir;
    suite_test::write_file(dir / "XYZ1.DAT", suite_test::read_file(EXAMPLE_XYZ1));
    const RunResult to_file = run_in(dir, kEphem + " --json=out.json");
    ASSERT_EQ(to_file.status, 0) << to_file.err;
    EXPECT_EQ(to_file.out, "");
    const std::string file = suite_test::read_file(dir / "out.json");
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
    EXPECT_EQ(file.find('\n'), file.size() - 1);  // one line
    const RunResult to_stdout = run_in(dir, kEphem + " --json -");
    ASSERT_EQ(to_stdout.status, 0) << to_stdout.err;
    EXPECT_EQ(to_stdout.out, file.substr(0, file.size() - 2) + "\n");
}

// A JSON file that cannot be written stops ephem before XYZ2.DAT is replaced; no temporary
// file stays behind; an earlier JSON file survives a fault.
TEST(Json, UnwritableFileWritesNothing) {
    struct Case {
        const char* what;
        const char* json;
        const char* xyz1_change;  // a line 24 that makes an arithmetic fault, or none
        int status;
        const char* err;
    } cases[] = {
        {"no such directory", "nodir/out.json", nullptr, 2,
         "ephem: cannot write nodir/out.json: No such file or directory\n"},
        {"a directory", "adir", nullptr, 2, "ephem: cannot write adir: Is a directory\n"},
        {"an arithmetic fault", "out.json", " 0.0", 3,
         "? Error: Arithmetic fault: division by zero in reduce (full circle)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::vector<std::string> xyz1 = records(suite_test::read_file(EXAMPLE_XYZ1));
        if (c.xyz1_change) xyz1[23] = c.xyz1_change;
        suite_test::write_file(dir / "XYZ1.DAT", join_crlf(xyz1));
        suite_test::write_file(dir / "XYZ2.DAT", "earlier\r\n");
        suite_test::write_file(dir / "out.json", "earlier json\r\n");
        std::filesystem::create_directory(dir / "adir");
        const RunResult r = run_in(dir, kEphem + " --json " + c.json);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(suite_test::read_file(dir / "XYZ2.DAT"), "earlier\r\n");
        EXPECT_EQ(suite_test::read_file(dir / "out.json"), "earlier json\r\n");
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"XYZ1.DAT", "XYZ2.DAT", "adir", "out.json"}));
    }
}

}  // namespace
