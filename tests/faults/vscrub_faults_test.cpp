// vscrub rebuilding an infected program where the rebuild must fail: the temporary file's
// file system or the program's own fills up part way through the copy, or either is
// read-only. The program file is never written: it keeps its name until the clean copy
// beside it is complete and takes the name; a failed rebuild leaves it exactly as it was (so
// that the next run finds it), deletes the temporary file and the half-made copy, and says
// so. Once the fault is gone, a second run repairs it.
#include <gtest/gtest.h>

#include "tests/faults/fault_env.h"
#include "platform/dos/dos.h"
#include "vscrub/tests/infect.h"
#include "vscrub/virus.h"

namespace {

using namespace faults;

std::string program_bytes(std::size_t size, std::uint32_t seed) {
    std::string b(size, '\0');
    for (char& c : b) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    b[0] = 'M', b[1] = 'Z', b[8] = 2, b[9] = 0;  // an .EXE of a 32-byte header
    return b;
}

std::string infected_copy(const std::string& clean) {
    const std::vector<std::uint8_t> host(clean.begin(), clean.end());
    const std::vector<std::uint8_t> infected = test_virus::infect(host);
    return std::string(infected.begin(), infected.end());
}

Outcome vscrub(const Scratch& scratch) {
    return run({{VSCRUB_PROGRAM, "prog"},
                scratch.root(),
                {{"TEMP", (scratch / "temp").string() + "/"}},
                "y"});
}

enum class Fault { Full, ReadOnly };

struct Case {
    const char* where;  // the file system that fails: "temp" (TEMP) or "prog" (the program's)
    Fault fault;
    std::size_t room;  // left on a full file system, less than the program
    const char* message;
};

TEST(VscrubFaults, FailedRebuildKeepsTheProgramAndTheNextRunRepairsIt) {
    if (const std::string why = private_mounts_problem(); !why.empty()) GTEST_SKIP() << why;
    constexpr std::size_t kProgram = 200 * 1024;
    const char* const temp_error =
        "y\n  Error creating Temporary File. Create some Disk Space and Retry";
    const Case cases[] = {
        {"temp", Fault::Full, 64 * 1024, temp_error},
        {"prog", Fault::Full, 64 * 1024, temp_error},
        {"temp", Fault::ReadOnly, 0, temp_error},
        {"prog", Fault::ReadOnly, 0, "y  Access denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fault == Fault::Full ? "full " : "read-only ") + c.where +
                     " file system");
        Scratch scratch;
        ASSERT_EQ(scratch.mount_tmpfs(c.where, 1024 * 1024), "");
        fs::create_directories(scratch / "prog");
        fs::create_directories(scratch / "temp");
        const std::string clean = program_bytes(kProgram, 7);
        const std::string infected = infected_copy(clean);
        write_file(scratch / "prog/P.EXE", infected);
        if (c.fault == Fault::Full) {
            fill_leaving(scratch / c.where, c.room);
            ASSERT_EQ(free_room(scratch / c.where), c.room);
        } else {
            ASSERT_EQ(scratch.make_read_only(c.where), "");
        }

        const Outcome r = vscrub(scratch);
        EXPECT_EQ(r.status, 3) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        const std::string left = read_file(scratch / "prog/P.EXE");
        EXPECT_TRUE(left == infected) << "a failed rebuild changed the program file";
        std::vector<std::string> prog = names_in(scratch / "prog"),
                                 temp = names_in(scratch / "temp");
        std::erase(prog, "filler");
        std::erase(temp, "filler");
        EXPECT_EQ(prog, std::vector<std::string>{"P.EXE"});  // no half-made copy
        EXPECT_TRUE(temp.empty()) << temp.front();           // no temporary file

        if (c.fault == Fault::Full)
            fs::remove(scratch / c.where / "filler");
        else
            ASSERT_EQ(scratch.make_writable(c.where), "");
        const Outcome again = vscrub(scratch);
        EXPECT_EQ(again.status, 0) << again.output;
        EXPECT_TRUE(read_file(scratch / "prog/P.EXE") == clean)
            << "the second run did not repair it";
    }
}

// The memory image (VSCRUB_MEMORY_IMAGE) that vscrub writes back after it disabled the
// virus found there goes beside the image first and is renamed over it; where that cannot
// be done the image stays as it was and vscrub says so. (The exit status tells of the
// program files alone: none is infected here.)
TEST(VscrubFaults, MemoryImageIsWrittenBackWholeOrNotAtAll) {
    if (const std::string why = private_mounts_problem(); !why.empty()) GTEST_SKIP() << why;
    // Both copies of DH2's signature at 9000h:0004h: found, and disabled by clearing them.
    std::string image(platform::dos::memory_size, '\0');
    std::uint8_t signature[virus::signature_length];
    virus::form_signature(signature);
    const std::size_t at = platform::dos::detail::linear_address(0x9000, 4);
    for (std::size_t i = 0; i < virus::resident_match_length; ++i) {
        image[at + i] = static_cast<char>(signature[i]);
        image[at + virus::resident_copy_distance + i] = static_cast<char>(signature[i]);
    }
    for (const Fault fault : {Fault::Full, Fault::ReadOnly}) {
        SCOPED_TRACE(fault == Fault::Full ? "full file system" : "read-only file system");
        Scratch scratch;
        ASSERT_EQ(scratch.mount_tmpfs("memory", 2 * platform::dos::memory_size), "");
        write_file(scratch / "memory/memory.img", image);
        fs::create_directories(scratch / "prog");
        if (fault == Fault::Full) {
            fill_leaving(scratch / "memory", 0);
        } else {
            ASSERT_EQ(scratch.make_read_only("memory"), "");
        }
        const Outcome r =
            run({{VSCRUB_PROGRAM, "prog"},
                 scratch.root(),
                 {{"VSCRUB_MEMORY_IMAGE", (scratch / "memory/memory.img").string()}}});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("Disabling the virus from any activities"), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("vscrub: the memory image could not be written back"),
                  std::string::npos)
            << r.output;
        EXPECT_TRUE(read_file(scratch / "memory/memory.img") == image);
        std::vector<std::string> names = names_in(scratch / "memory");
        std::erase(names, "filler");
        EXPECT_EQ(names, std::vector<std::string>{"memory.img"});
    }
}

}  // namespace
