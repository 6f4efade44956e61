// birthform appending its record to SCREEN.DAT where the append must fail: the file system
// is full (the record would start a new page, so the write stops part way), or read-only.
// The records already in the file must survive byte for byte, no part of the new record may
// stay behind, and a SCREEN.DAT that the run created itself must not be left empty. The
// real program runs on a pseudo-terminal of 25 x 80 and is typed at.
#include <gtest/gtest.h>

#include "tests/faults/fault_env.h"

namespace {

using namespace faults;

// City 05 (Bangalore), then name, day, month, year, hour, minute and type; Enter accepts.
const std::string kKeys = "5\rRAMA\t15\t8\t1947\t5\t29\t1\r";
const std::string kRecord =
    "RAMA                    BANGALORE               01258N07736E1508194705291408194723591\n";

// n earlier records, as earlier runs left them.
std::string earlier_records(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        std::string r = "EARLIER " + std::to_string(i);
        r.resize(85, i % 2 ? '1' : '0');
        s += r + "\n";
    }
    return s;
}

Outcome run_form(const fs::path& directory) {
    Launch l{{BIRTHFORM_PROGRAM}, directory, {{"BIRTHFORM_CITIES", CITY_FILE}, {"TERM", "xterm"}}};
    return run_on_terminal(l, "AGRA", kKeys);
}

enum class Fault { Full, ReadOnly };

struct Case {
    Fault fault;
    int earlier;         // records already in SCREEN.DAT; -1: no SCREEN.DAT
    const char* reason;  // on the terminal after the program
};

TEST(BirthformFaults, EarlierRecordsSurviveAFailedAppend) {
    if (const std::string why = private_mounts_problem(); !why.empty()) GTEST_SKIP() << why;
    {
        // Where there is room the keys give the record: the failures below are the file's.
        Scratch scratch;
        write_file(scratch / "SCREEN.DAT", earlier_records(2));
        const Outcome r = run_form(scratch.root());
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_EQ(read_file(scratch / "SCREEN.DAT"), earlier_records(2) + kRecord);
    }
    static_assert(47 * 86 < kPage && 48 * 86 > kPage, "the 48th record crosses a page");
    const Case cases[] = {
        {Fault::Full, 47, "cannot write the record to SCREEN.DAT: No space left on device"},
        {Fault::Full, -1, "cannot write the record to SCREEN.DAT: No space left on device"},
        {Fault::ReadOnly, 3, "cannot open SCREEN.DAT: Read-only file system"},
        {Fault::ReadOnly, -1, "cannot open SCREEN.DAT: Read-only file system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fault == Fault::Full ? "full" : "read-only") + " file system, " +
                     (c.earlier < 0 ? "no SCREEN.DAT" : std::to_string(c.earlier) + " earlier records"));
        Scratch scratch;
        ASSERT_EQ(scratch.mount_tmpfs("disk", 64 * 1024), "");
        const fs::path disk = scratch / "disk";
        if (c.earlier >= 0) write_file(disk / "SCREEN.DAT", earlier_records(c.earlier));
        if (c.fault == Fault::Full) {
            fill_leaving(disk, 0);
            ASSERT_EQ(free_room(disk), 0u);
        } else {
            ASSERT_EQ(scratch.make_read_only("disk"), "");
        }
        const Outcome r = run_form(disk);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(std::string("birthform: ") + c.reason), std::string::npos) << r.output;
        std::vector<std::string> names = names_in(disk);
        std::erase(names, "filler");
        if (c.earlier >= 0) {
            EXPECT_EQ(read_file(disk / "SCREEN.DAT"), earlier_records(c.earlier));
            EXPECT_EQ(names, std::vector<std::string>{"SCREEN.DAT"});
        } else {
            EXPECT_TRUE(names.empty()) << names.front();
        }
    }
}

}  // namespace
