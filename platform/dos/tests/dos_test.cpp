// The DOS layer's mapping of DOS semantics to the host: find masks, attributes, segment:offset.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/dos.h"

namespace {

namespace fs = std::filesystem;

class DosFiles : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/dos-test-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    root = name;
    std::ofstream(root / "PLAIN.COM") << "x";
    std::ofstream(root / ".hidden") << "x";
    std::ofstream(root / "locked.txt") << "x";
    ::chmod((root / "locked.txt").c_str(), 0444);
    fs::create_directories(root / "dir");
    fs::create_directories(root / ".hdir");
    fs::create_symlink("PLAIN.COM", root / "link.com");
    fs::create_symlink("dir", root / "linkdir");
    ::mkfifo((root / "fifo.com").c_str(), 0644);
  }
  void TearDown() override { fs::remove_all(root); }

  std::vector<std::string> find_all(std::uint8_t mask, const char* name_pattern = "*.*") {
    std::vector<std::string> names;
    dos::find_state state;
    const std::string pattern = (root / name_pattern).string();
    for (int r = dos::find_first(pattern.c_str(), mask, state); r == dos::error_none; r = dos::find_next(state)) {
      names.push_back(state.found.name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root;
};

TEST_F(DosFiles, FindMasksFollowDosRulesAndSkipLinksAndSpecialFiles) {
  using names = std::vector<std::string>;
  const struct {
    std::uint8_t mask;
    names expected;
  } cases[] = {
      {0x00, {"PLAIN.COM", "locked.txt"}},                                // normal files only
      {0x27, {".hidden", "PLAIN.COM", "locked.txt"}},                     // and hidden ones
      {0x10, {".", "..", "PLAIN.COM", "dir", "locked.txt"}},              // directories, not hidden ones
      {0x12, {".", "..", ".hdir", ".hidden", "PLAIN.COM", "dir", "locked.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mask));
    EXPECT_EQ(find_all(c.mask), c.expected);
  }
  EXPECT_EQ(find_all(0x27, "*.COM"), names{"PLAIN.COM"});
}

TEST_F(DosFiles, AttributesMapHiddenReadOnlyAndDirectory) {
  const struct {
    const char* name;
    int result;
    std::uint8_t attributes;
  } cases[] = {
      {"PLAIN.COM", dos::error_none, dos::attr_archive},
      {".hidden", dos::error_none, dos::attr_archive | dos::attr_hidden},
      {"locked.txt", dos::error_none, dos::attr_archive | dos::attr_read_only},
      {"dir", dos::error_none, dos::attr_directory},
      {"link.com", dos::error_file_not_found, 0},
      {"fifo.com", dos::error_file_not_found, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint8_t attributes = 0;
    EXPECT_EQ(dos::get_attributes((root / c.name).c_str(), attributes), c.result);
    if (c.result == dos::error_none) {
      EXPECT_EQ(attributes, c.attributes);
    }
  }
  // Clearing read-only gives the owner write permission; links and FIFOs never open.
  ASSERT_EQ(dos::set_attributes((root / "locked.txt").c_str(), dos::attr_archive), dos::error_none);
  std::uint8_t attributes = 0;
  dos::get_attributes((root / "locked.txt").c_str(), attributes);
  EXPECT_EQ(attributes, dos::attr_archive);
  dos::file_handle handle;
  EXPECT_NE(dos::open_file((root / "link.com").c_str(), dos::open_mode::read_only, handle), dos::error_none);
  EXPECT_NE(dos::open_file((root / "fifo.com").c_str(), dos::open_mode::read_only, handle), dos::error_none);
  EXPECT_FALSE(handle.is_open());
}

TEST(DosMemory, OffsetsWrapInsideTheirSegmentAndAddressesAtOneMebibyte) {
  dos::poke(0x1000, 0xFFFF, 0x12);
  dos::poke(0x1000, 0x0000, 0x34);
  EXPECT_EQ(dos::peek_word(0x1000, 0xFFFF), 0x3412);  // the high byte from 1000:0000
  dos::poke(0xFFFF, 0x0010, 0x56);                    // linear 100000h is 0
  EXPECT_EQ(dos::peek(0x0000, 0x0000), 0x56);
  EXPECT_EQ(dos::peek(0x0FFF, 0x0010), 0x34);         // another name of 1000:0000
}

}  // namespace
