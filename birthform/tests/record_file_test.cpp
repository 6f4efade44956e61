// SCREEN.DAT: appended to, never cut; a file created by an abandoned run is removed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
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

// A write that stops short (here at the file size limit, as on a full disk) leaves the file
// as it was: earlier records whole, no part of the new one, no file the run created.
TEST_F(RecordFileTest, FailedAppendLeavesTheFileAsItWas) {
    struct Case {
        const char* earlier;  // nullptr: no SCREEN.DAT yet
        rlim_t limit;         // bytes the file may reach
    };
    const Case cases[] = {
        {"EARLIER RECORD\n", 40}, {"EARLIER RECORD\n", 15}, {nullptr, 0}, {nullptr, 30}};
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.earlier ? "earlier records" : "no file") + ", limit " +
                     std::to_string(c.limit));
        fs::remove(file);
        if (c.earlier) std::ofstream(file, std::ios::binary) << c.earlier;
        ASSERT_EQ(open_record_file(file.c_str()), "");
        struct rlimit small = saved;
        small.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const std::string fault = append_record(std::string(85, 'x'));
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(fault.rfind("cannot write the record to ", 0), 0u) << fault;
        if (c.earlier) {
            EXPECT_EQ(contents(), c.earlier);
        } else {
            EXPECT_FALSE(fs::exists(file));
        }
    }
    signal(SIGXFSZ, old_handler);
}

// Anything but a regular file is refused at once: a FIFO (with or without a reader, which
// an open for writing would wait for), a directory, a device.
TEST_F(RecordFileTest, OnlyARegularFileIsTaken) {
    const fs::path fifo = dir / "SCREEN.DAT";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(open_record_file(fifo.c_str()), "not a regular file: " + fifo.string());
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(open_record_file(fifo.c_str()), "not a regular file: " + fifo.string());
    close(reader);
    EXPECT_EQ(open_record_file("/dev/null"), "not a regular file: /dev/null");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
}  // namespace birthform
