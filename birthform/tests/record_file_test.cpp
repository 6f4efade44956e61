// SCREEN.DAT: appended to, never cut; a file created by an abandoned run is removed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "birthform/record_file.h"

namespace birthform {
namespace {

namespace fs = std::filesystem;

struct RecordFileTest : ::testing::Test {
  fs::path dir;
  fs::path file;
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "birthform-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir = templ;
    file = dir / "SCREEN.DAT";
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string contents() const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(RecordFileTest, AppendsTheRecordWithALineEnd) {
  { std::ofstream(file, std::ios::binary) << "EARLIER RECORD\n"; }
  ASSERT_EQ(open_record_file(file.c_str()), "");
  const std::string record(85, 'x');
  ASSERT_EQ(append_record(record), "");
  EXPECT_EQ(contents(), "EARLIER RECORD\n" + record + "\n");
}

TEST_F(RecordFileTest, AbandonedRunLeavesNoNewFileAndKeepsAnOldOne) {
  ASSERT_EQ(open_record_file(file.c_str()), "");
  EXPECT_TRUE(fs::exists(file));
  abandon_record_file();
  EXPECT_FALSE(fs::exists(file));

  { std::ofstream(file, std::ios::binary); }  // an empty file of the operator's
  ASSERT_EQ(open_record_file(file.c_str()), "");
  abandon_record_file();
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(RecordFileTest, UnwritableIsReportedAtOpen) {
  const fs::path sub = dir / "sub";
  fs::create_directory(sub);
  const std::string in_dir = (sub / "SCREEN.DAT").string();
  fs::create_directory(in_dir);  // a directory where the file should be
  EXPECT_NE(open_record_file(in_dir.c_str()), "");
  EXPECT_NE(open_record_file((dir / "missing" / "SCREEN.DAT").c_str()), "");
}

}  // namespace
}  // namespace birthform
