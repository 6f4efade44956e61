// The DOS layer's mapping of DOS semantics to the host: find masks, attributes, segment:offset.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/dos.h"

namespace {

namespace fs = std::filesystem;

// Runs the DOS layer against a real scratch directory, rebuilt for each file test, and checks the
// address arithmetic of simulated memory without one. SetUp plants one of each kind of entry that
// finding and opening treat differently, and TearDown removes the whole tree even when a test
// stops early. The file tests first open that directory and then reach entries by name through its
// handle, so the handle has to stay open until the last such call.
class DosFiles : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array, and root
        // is taken from it only afterwards.
        char name[] = "/tmp/dos-test-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        std::ofstream(root / "PLAIN.COM") << "x";
        std::ofstream(root / ".hidden") << "x";
        // Each temporary stream closes at the end of its statement, so the byte is written before
        // the mode drops to 0444.
        std::ofstream(root / "locked.txt") << "x";
        ::chmod((root / "locked.txt").c_str(), 0444);
        fs::create_directories(root / "dir");
        fs::create_directories(root / ".hdir");
        fs::create_symlink("PLAIN.COM", root / "link.com");
        fs::create_symlink("dir", root / "linkdir");
        ::mkfifo((root / "fifo.com").c_str(), 0644);
    }
    void TearDown() override { fs::remove_all(root); }

    // No match gives an empty vector, while a directory that fails to open gives one odd entry
    // that no expected list contains.
    std::vector<std::string> find_all(std::uint8_t mask, const char* name_pattern = "*.*") {
        std::vector<std::string> names;
        platform::dos::directory_handle directory;
        if (platform::dos::open_directory(root.c_str(), directory) != platform::dos::error_none)
            return {"(cannot open)"};
        platform::dos::find_state state;
        for (int r = platform::dos::find_first(directory, name_pattern, mask, state);
             r == platform::dos::error_none; r = platform::dos::find_next(state)) {
            // The next find overwrites state.found, so the name is copied into a string here.
            names.push_back(state.found.name);
        }
        platform::dos::close_directory(directory);
        // The host returns entries in no fixed order. Sorting is by byte, so the expected lists
        // put dots before capitals and capitals before small letters.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
};

TEST_F(DosFiles, FindMasksFollowDosRulesAndSkipLinksAndSpecialFiles) {
    using names = std::vector<std::string>;
    // An entry is skipped when it has a hidden, system or directory bit that the mask lacks. The
    // entry .hdir carries 12h: mask 10h leaves 02h over and drops it, mask 12h leaves nothing and
    // keeps it.
    const struct {
        std::uint8_t mask;
        names expected;
    } cases[] = {
        {0x00, {"PLAIN.COM", "locked.txt"}},                    // normal files only
        {0x27, {".hidden", "PLAIN.COM", "locked.txt"}},         // and hidden ones
        {0x10, {".", "..", "PLAIN.COM", "dir", "locked.txt"}},  // directories, not hidden ones
        {0x12, {".", "..", ".hdir", ".hidden", "PLAIN.COM", "dir", "locked.txt"}},
    };
    // find_first reads a directory, keeps the listing, and hands it to the next find on the same
    // directory. Successive calls here therefore alternate between a fresh and a kept listing, and
    // both must give the same names.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mask));
        EXPECT_EQ(find_all(c.mask), c.expected);
    }
    // Unlike "*.*", which matches every name at once, this pattern goes through fnmatch, which
    // respects case.
    EXPECT_EQ(find_all(0x27, "*.COM"), names{"PLAIN.COM"});
}

// Names are opened in their directory's handle, never through a link, and only regular files.
TEST_F(DosFiles, FilesAndSubdirectoriesOpenInTheirDirectoryNeverThroughALink) {
    platform::dos::directory_handle directory, inner;
    ASSERT_EQ(platform::dos::open_directory(root.c_str(), directory), platform::dos::error_none);
    const struct {
        const char* name;
        int file_result;
        int directory_result;
    } cases[] = {
        {"PLAIN.COM", platform::dos::error_none, platform::dos::error_not_directory},
        {"link.com", platform::dos::error_link, platform::dos::error_link},
        {"linkdir", platform::dos::error_link, platform::dos::error_link},
        {"fifo.com", platform::dos::error_access_denied, platform::dos::error_not_directory},
        {"dir", platform::dos::error_access_denied, platform::dos::error_none},
        {"missing", platform::dos::error_file_not_found, platform::dos::error_file_not_found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::dos::file_handle handle;
        EXPECT_EQ(platform::dos::open_file(directory, c.name, platform::dos::open_mode::read_only,
                                           handle),
                  c.file_result);
        EXPECT_EQ(handle.is_open(), c.file_result == platform::dos::error_none);
        // Closing depends on the handle rather than the expected result, so an unexpected success
        // does not leak a descriptor.
        if (handle.is_open()) platform::dos::close_file(handle);
        EXPECT_EQ(platform::dos::open_subdirectory(directory, c.name, inner), c.directory_result);
        if (inner.is_open()) platform::dos::close_directory(inner);
    }
    platform::dos::file_handle through_link;
    platform::dos::open_file(directory, "link.com", platform::dos::open_mode::read_only,
                             through_link);
    // The text belongs to the latest failure, so it is read directly after the failed open.
    EXPECT_STREQ(platform::dos::extended_error_text(), "a symbolic link, not followed");
    platform::dos::close_directory(directory);
}

// A unique file is new, ours alone, and never an existing name; holes stay holes.
TEST_F(DosFiles, UniqueFilesAreNewAndPrivateAndDataStretchesSkipHoles) {
    platform::dos::directory_handle directory;
    ASSERT_EQ(platform::dos::open_directory(root.c_str(), directory), platform::dos::error_none);
    char first[platform::dos::path_capacity], second[platform::dos::path_capacity];
    platform::dos::file_handle a, b;
    ASSERT_EQ(platform::dos::create_unique_file(directory, "DH2.TMP.", first, a),
              platform::dos::error_none);
    ASSERT_EQ(platform::dos::create_unique_file(directory, "DH2.TMP.", second, b),
              platform::dos::error_none);
    EXPECT_STRNE(first, second);
    // rfind with position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(std::string(first).rfind("DH2.TMP.", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat((root / first).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // One byte at 1 MiB and one at 3 MiB: two stretches of data, holes around them.
    std::uint64_t position = 0;
    std::uint32_t done = 0;
    for (const std::int64_t at : {std::int64_t{1} << 20, std::int64_t{3} << 20}) {
        platform::dos::seek_file(a, at, platform::dos::seek_origin::start, position);
        ASSERT_EQ(platform::dos::write_file(a, "x", 1, done), platform::dos::error_none);
    }
    // Ending the file at 4 MiB, past the last byte written, leaves a hole at the tail too.
    platform::dos::seek_file(a, std::int64_t{4} << 20, platform::dos::seek_origin::start, position);
    ASSERT_EQ(platform::dos::set_file_end(a), platform::dos::error_none);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> stretches;
    std::uint64_t start = 0, end = 0;
    // Each search resumes where the last stretch ended. With 4 KiB blocks the stretches would be
    // 1048576 to 1052672 and 3145728 to 3149824.
    for (std::uint64_t from = 0;
         platform::dos::next_data(a, from, start, end) == platform::dos::error_none; from = end) {
        stretches.emplace_back(start, end);
    }
    ASSERT_GE(stretches.size(), 1u);
    // Only loose bounds hold everywhere, because file systems round stretches to their own block
    // size.
    EXPECT_LE(stretches.front().first, std::uint64_t{1} << 20);
    EXPECT_GT(stretches.back().second, std::uint64_t{3} << 20);
    // A file system that does not report holes shows the whole file as one stretch.
    if (stretches.size() == 1) {
        EXPECT_EQ(stretches.front(),
                  std::make_pair(std::uint64_t{0}, std::uint64_t{4} << 20));  // no holes here
    } else {
        EXPECT_GT(stretches.front().first, 0u);
    }
    platform::dos::close_file(a);
    platform::dos::close_file(b);
    EXPECT_EQ(platform::dos::delete_file(directory, first), platform::dos::error_none);
    EXPECT_EQ(platform::dos::delete_file(directory, second), platform::dos::error_none);
    platform::dos::close_directory(directory);
}

// Pokes change only the process's copy of memory, since write_back_memory is not called here. The
// word at 1000:FFFF takes its low byte from linear 1FFFFh and its high byte from 10000h, not
// 20000h. FFFF:0010 is FFFF0h + 10h = 100000h, which wraps to 0, and 0FFF:0010 is 0FFF0h + 10h =
// 10000h.
TEST(DosMemory, OffsetsWrapInsideTheirSegmentAndAddressesAtOneMebibyte) {
    platform::dos::poke(0x1000, 0xFFFF, 0x12);
    platform::dos::poke(0x1000, 0x0000, 0x34);
    EXPECT_EQ(platform::dos::peek_word(0x1000, 0xFFFF), 0x3412);  // the high byte from 1000:0000
    platform::dos::poke(0xFFFF, 0x0010, 0x56);                    // linear 100000h is 0
    EXPECT_EQ(platform::dos::peek(0x0000, 0x0000), 0x56);
    EXPECT_EQ(platform::dos::peek(0x0FFF, 0x0010), 0x34);  // another name of 1000:0000
}

}  // namespace
