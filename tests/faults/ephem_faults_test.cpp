// ephem and mkxyz1 writing their records where the write must fail: on a full file system
// and on a read-only one. Each record goes to a temporary file beside its target and is
// renamed into place when complete, so an earlier record must survive byte for byte and no
// temporary file may stay behind. (A record is smaller than a page of tmpfs: on a full file
// system its first write already fails.)
#include <gtest/gtest.h>

#include "tests/faults/fault_env.h"

namespace {

using namespace faults;

enum class Fault { Full, ReadOnly };

struct Case {
    const char* program;  // ephem, or mkxyz1 with its arguments
    const char* target;   // the file it writes
    Fault fault;
    bool earlier;         // an earlier target file is there
    const char* reason;   // in the engine's report
};

TEST(EphemFaults, RecordIsWrittenWholeOrNotAtAll) {
    if (const std::string why = private_mounts_problem(); !why.empty()) GTEST_SKIP() << why;
    const Case cases[] = {
        {"ephem", "XYZ2.DAT", Fault::Full, true, "Device full"},
        {"ephem", "XYZ2.DAT", Fault::Full, false, "Device full"},
        {"ephem", "XYZ2.DAT", Fault::ReadOnly, true, "Protected file"},
        {"ephem", "XYZ2.DAT", Fault::ReadOnly, false, "Protected file"},
        {"mkxyz1", "XYZ1.DAT", Fault::Full, true, "Device full"},
        {"mkxyz1", "XYZ1.DAT", Fault::ReadOnly, false, "Protected file"},
    };
    const std::string example = read_file(EXAMPLE_XYZ1);
    ASSERT_FALSE(example.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " writing " + c.target +
                     (c.fault == Fault::Full ? " on a full file system" : " on a read-only one") +
                     (c.earlier ? ", an earlier one there" : ""));
        Scratch scratch;
        ASSERT_EQ(scratch.mount_tmpfs("disk", 64 * 1024), "");
        const fs::path disk = scratch / "disk";
        const bool ephem = std::string(c.program) == "ephem";
        if (ephem) write_file(disk / "XYZ1.DAT", example);
        const std::string earlier = "the earlier record\r\nkept as it was\r\n";
        if (c.earlier) write_file(disk / c.target, earlier);
        const std::vector<std::string> before = names_in(disk);

        if (c.fault == Fault::Full) {
            fill_leaving(disk, 0);
            ASSERT_EQ(free_room(disk), 0u);
        } else {
            ASSERT_EQ(scratch.make_read_only("disk"), "");
        }
        Launch l;
        l.argv = ephem ? std::vector<std::string>{EPHEM_PROGRAM}
                       : std::vector<std::string>{MKXYZ1_PROGRAM, "--ist", "1947-08-15T00:00"};
        l.directory = disk;
        const Outcome r = run(l);

        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(std::string("File ") + c.target + " - " + c.reason), std::string::npos) << r.output;
        if (c.earlier) {
            EXPECT_EQ(read_file(disk / c.target), earlier);
        }
        std::vector<std::string> after = names_in(disk);
        std::erase(after, "filler");
        EXPECT_EQ(after, before);  // no half-written record, no temporary file
        if (ephem) {
            EXPECT_EQ(read_file(disk / "XYZ1.DAT"), example);
        }
    }
}

}  // namespace
