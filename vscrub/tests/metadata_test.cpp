// What a repaired file keeps of the infected one: owner, group, mode with its set-id bits,
// extended attributes (user.* and, for root, security.capability), holes; and, where one of
// them cannot be kept, that it says so on the file's line. Its modification time is the
// time of the repair, as the README says.
#include <sys/xattr.h>

#include <ctime>

#include "vscrub/tests/harness.h"

namespace {

using namespace vscrub_test;

// A file capability (version 2, effective, cap_net_bind_service permitted), as setcap writes it.
const std::string capability(
    "\x01\x00\x00\x02\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 20);

std::string attribute(const fs::path& p, const char* name) {
    char value[256];
    const ssize_t n = ::getxattr(p.c_str(), name, value, sizeof value);
    return n < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(n));
}

TEST_F(Vscrub, RepairedFileKeepsOwnerModeAndExtendedAttributes) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "not root: a file of another owner, and file capabilities, cannot be made";
    const bytes clean = program_bytes(70000, 30, true);
    write_bytes(at("t/SETID.EXE"), test_virus::infect(clean));
    ASSERT_EQ(::chown(at("t/SETID.EXE").c_str(), nobody, nogroup), 0);
    ASSERT_EQ(::chmod(at("t/SETID.EXE").c_str(), 06751), 0);
    if (::setxattr(at("t/SETID.EXE").c_str(), "user.origin", "tape 7", 6, 0) != 0) {
        GTEST_SKIP() << "no user extended attributes on this file system (" << std::strerror(errno)
                     << ")";
    }
    ASSERT_EQ(::setxattr(at("t/SETID.EXE").c_str(), "security.capability", capability.data(),
                         capability.size(), 0),
              0);
    const std::time_t before = std::time(nullptr);

    const run_result r = run({"t"}, "y", {{"TEMP", root.string() + "/"}});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("(A)ll y ... Virus removed\n"), std::string::npos)
        << r.output;  // nothing "not kept"
    struct stat st {};
    ASSERT_EQ(::stat(at("t/SETID.EXE").c_str(), &st), 0);
    EXPECT_TRUE(read_bytes(at("t/SETID.EXE")) == clean);
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_gid, nogroup);
    EXPECT_EQ(st.st_mode & 07777, 06751u);
    EXPECT_EQ(attribute(at("t/SETID.EXE"), "user.origin"), "tape 7");
    EXPECT_EQ(attribute(at("t/SETID.EXE"), "security.capability"), capability);
    EXPECT_GE(st.st_mtim.tv_sec, before);  // the date of the repair
}

// Run by nobody on a file of its own whose group it is not in: the group cannot be given, and
// a set-group-id bit is not carried over to another group; the line says so.
TEST_F(Vscrub, WhatCannotBeKeptIsSaidOnTheFilesLine) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "not root: no file of ours can have a group we are not in";
    const bytes clean = program_bytes(9000, 31);
    write_bytes(at("t/GROUP.COM"), test_virus::infect(clean));
    ASSERT_EQ(::chown(at("t/GROUP.COM").c_str(), nobody, 0), 0);
    ASSERT_EQ(::chmod(at("t/GROUP.COM").c_str(), 02755), 0);
    ASSERT_EQ(::chown(at("t").c_str(), nobody, nogroup), 0);
    const run_result r = run({"t"}, "y", {}, true);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("(A)ll y ... Virus removed (not kept: group, set-id bits)\n"),
              std::string::npos)
        << r.output;
    struct stat st {};
    ASSERT_EQ(::stat(at("t/GROUP.COM").c_str(), &st), 0);
    EXPECT_TRUE(read_bytes(at("t/GROUP.COM")) == clean);
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
}

// A program with a hole of 8 MiB stays sparse where the file system keeps holes.
TEST_F(Vscrub, SparseProgramStaysSparse) {
    constexpr off_t hole = 8 << 20;
    const bytes start = program_bytes(4096, 32, true), end = program_bytes(5000, 33);
    bytes clean(start);
    clean.resize(static_cast<std::size_t>(hole) + start.size(), 0);
    clean.insert(clean.end(), end.begin(), end.end());
    const bytes infected = test_virus::infect(clean);
    // Written with the hole left out.
    fs::create_directories(at("t"));
    const int fd = ::open(at("t/SPARSE.EXE").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0755);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, infected.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    const std::size_t rest = static_cast<std::size_t>(hole) + start.size();
    ASSERT_EQ(
        ::pwrite(fd, infected.data() + rest, infected.size() - rest, static_cast<off_t>(rest)),
        static_cast<ssize_t>(infected.size() - rest));
    ::close(fd);
    struct stat st {};
    ASSERT_EQ(::stat(at("t/SPARSE.EXE").c_str(), &st), 0);
    if (st.st_blocks * 512 > hole / 2) GTEST_SKIP() << "this file system keeps no holes";

    const run_result r = run({"t"}, "y", {{"TEMP", root.string() + "/"}});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(read_bytes(at("t/SPARSE.EXE")) == clean);
    ASSERT_EQ(::stat(at("t/SPARSE.EXE").c_str(), &st), 0);
    EXPECT_LT(st.st_blocks * 512, hole / 2) << "the repaired file became dense";
}

}  // namespace
