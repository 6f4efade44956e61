// horo printing its sheets on a printer file that cannot take them: the file system fills
// up in the middle of a sheet, or the file lies on a read-only file system. The printer
// file is created afresh when the run starts and printed into as the run goes on (a
// printer, not a data file); what must hold is that the run stops with the engine's report
// and status 2, and that what was printed is the beginning of the sheets, nothing else.
#include <gtest/gtest.h>

#include "tests/faults/fault_env.h"

namespace {

using namespace faults;

const std::string kInput = EXAMPLES_DIR "/three_people.txt";

// The sheets of the three people, printed where there is room.
std::string reference_sheets() {
    Scratch scratch;
    Launch l{{HORO_PROGRAM}, scratch.root(), {{"HORO_PRINTER", "sheets.prn"}}, "", kInput};
    const Outcome r = run(l);
    if (r.status != 0) return "";
    return read_file(scratch / "sheets.prn");
}

TEST(HoroFaults, PrinterFileSystemFillingUpStopsTheRun) {
    if (const std::string why = private_mounts_problem(); !why.empty()) GTEST_SKIP() << why;
    const std::string sheets = reference_sheets();
    constexpr std::size_t room = 2 * kPage;
    ASSERT_GT(sheets.size(), room + kPage) << "the sheets must not fit the room left";
    // From a file the input never waits; from a pipe (an operator) the printer is flushed
    // before each prompt, and a failure there must not be lost.
    for (const bool piped : {false, true}) {
        SCOPED_TRACE(piped ? "input through a pipe" : "input from a file");
        Scratch scratch;
        ASSERT_EQ(scratch.mount_tmpfs("disk", 64 * 1024), "");
        fill_leaving(scratch / "disk", room);
        ASSERT_EQ(free_room(scratch / "disk"), room);
        Launch l{{HORO_PROGRAM}, scratch.root(), {{"HORO_PRINTER", "disk/LPT1.PRN"}}};
        if (piped) l.input = read_file(kInput);
        else l.input_file = kInput;
        const Outcome r = run(l);
        EXPECT_EQ(r.status, 2) << r.output.substr(r.output.size() - std::min<std::size_t>(r.output.size(), 400));
        EXPECT_NE(r.output.find("? Error: Unit 2, File LPT1 - Device full"), std::string::npos);
        const std::string printed = read_file(scratch / "disk/LPT1.PRN");
        EXPECT_LE(printed.size(), room);
        EXPECT_TRUE(starts_with(sheets, printed)) << "the printer file is not the beginning of the sheets";
        EXPECT_EQ(names_in(scratch / "disk"), (std::vector<std::string>{"LPT1.PRN", "filler"}));
    }
}

// A printer that takes nothing (/dev/full: every write fails "no space"), needing no mount.
TEST(HoroFaults, PrinterRefusingEveryWriteStopsTheRun) {
    for (const bool piped : {false, true}) {
        SCOPED_TRACE(piped ? "input through a pipe" : "input from a file");
        Scratch scratch;
        Launch l{{HORO_PROGRAM}, scratch.root(), {{"HORO_PRINTER", "/dev/full"}}};
        if (piped) l.input = read_file(kInput);
        else l.input_file = kInput;
        const Outcome r = run(l);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find("? Error: Unit 2, File LPT1 - Device full"), std::string::npos)
            << r.output.substr(r.output.size() - std::min<std::size_t>(r.output.size(), 400));
        EXPECT_TRUE(names_in(scratch.root()).empty());
    }
}

// A batch hands each full buffer of the printer to a thread that writes it while the run
// goes on: enough people that the buffer fills many times, so that the failure is met by
// that thread and must still stop the run, with the same report.
std::string batch_of_people(int n) {
    std::string csv = "name,place,date,time,latitude,longitude,options\n";
    for (int i = 0; i < n; ++i)
        csv += "PERSON " + std::to_string(i) + ",MADRAS,19" + std::to_string(10 + i % 90) +
               "-0" + std::to_string(1 + i % 9) + "-15,10:30,13:05N,80:17E,310\n";
    return csv;
}

TEST(HoroFaults, BatchPrinterThatFillsUpOrRefusesStopsTheRun) {
    Scratch reference;
    write_file(reference / "people.csv", batch_of_people(100));
    const Outcome whole = run({{HORO_PROGRAM, "--batch", "people.csv"}, reference.root(),
                               {{"HORO_PRINTER", "sheets.prn"}}});
    ASSERT_EQ(whole.status, 0) << whole.output;
    const std::string sheets = read_file(reference / "sheets.prn");
    ASSERT_GT(sheets.size(), std::size_t{1} << 20) << "the printer's buffer must fill several times";
    const bool mounts = private_mounts_problem().empty();
    for (const bool refusing : {true, false}) {
        SCOPED_TRACE(refusing ? "printer /dev/full" : "file system filling up");
        if (!refusing && !mounts) continue;
        Scratch scratch;
        write_file(scratch / "people.csv", batch_of_people(100));
        constexpr std::size_t room = 2 * kPage;
        std::string printer = "/dev/full";
        if (!refusing) {
            ASSERT_EQ(scratch.mount_tmpfs("disk", 64 * 1024), "");
            fill_leaving(scratch / "disk", room);
            printer = "disk/LPT1.PRN";
        }
        const Outcome r = run({{HORO_PROGRAM, "--batch", "people.csv", "--json", "people.jsonl"},
                               scratch.root(), {{"HORO_PRINTER", printer}}});
        EXPECT_EQ(r.status, 2) << r.output.substr(r.output.size() - std::min<std::size_t>(r.output.size(), 400));
        EXPECT_NE(r.output.find("? Error: Unit 2, File LPT1 - Device full"), std::string::npos) << r.output;
        // No JSON of a run that stopped, and no temporary file left.
        EXPECT_EQ(names_in(scratch.root()), (refusing ? std::vector<std::string>{"people.csv"}
                                                      : std::vector<std::string>{"disk", "people.csv"}));
        if (!refusing) {
            const std::string printed = read_file(scratch / "disk/LPT1.PRN");
            EXPECT_LE(printed.size(), room);
            EXPECT_TRUE(starts_with(sheets, printed)) << "the printer file is not the beginning of the sheets";
        }
    }
}

TEST(HoroFaults, PrinterOnAReadOnlyFileSystemIsReportedAndLeftAlone) {
    if (const std::string why = private_mounts_problem(); !why.empty()) GTEST_SKIP() << why;
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "an earlier printer file there" : "no printer file yet");
        Scratch scratch;
        ASSERT_EQ(scratch.mount_tmpfs("disk", 64 * 1024), "");
        const std::string old_sheet = "\fthe sheet of an earlier run\n";
        if (earlier) write_file(scratch / "disk/LPT1.PRN", old_sheet);
        ASSERT_EQ(scratch.make_read_only("disk"), "");
        const Outcome r = run({{HORO_PROGRAM}, scratch.root(), {{"HORO_PRINTER", "disk/LPT1.PRN"}}, "", kInput});
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("? Error: Unit 2, File LPT1 - Device offline"), std::string::npos) << r.output;
        if (earlier) {
            EXPECT_EQ(read_file(scratch / "disk/LPT1.PRN"), old_sheet);
        } else {
            EXPECT_TRUE(names_in(scratch / "disk").empty());
        }
    }
}

}  // namespace
