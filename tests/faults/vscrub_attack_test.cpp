// vscrub against a hostile tree: another user swaps names while it works, to lead the walk or
// a repair outside the tree, to have another file rebuilt in the place of the one tested, or
// to lose data; or plants a temporary file for vscrub to use. The races are made certain where
// they can be: the swap is done while the question waits on its pipe for the answer; the true
// races run as a bounded loop of tries. As root, the tree lies on a small tmpfs of its own in a
// private mount namespace, and the attacker's files belong to nobody.
#include <linux/fs.h>
#include <stdio.h>

#include <atomic>
#include <thread>

#include "tests/faults/fault_env.h"
#include "vscrub/tests/harness.h"

namespace {

using namespace vscrub_test;

class VscrubAttack : public testing::Test {
  protected:
    void SetUp() override {
        on_tmpfs_ = faults::private_mounts_problem().empty() &&
                    scratch_.mount_tmpfs("disk", 768u << 20).empty();
        base_ = on_tmpfs_ ? scratch_ / "disk" : scratch_.root();
        ::chmod(base_.c_str(), 0755);
    }
    fs::path at(const std::string& relative) const { return base_ / relative; }
    run_options options(std::vector<std::string> args, std::string input = "") {
        return {std::move(args),
                std::move(input),
                {{"TEMP", (base_ / "temp").string() + "/"}},
                false,
                base_.string()};
    }
    // Gives a file or directory to nobody (the attacker), when we may.
    static void to_nobody(const fs::path& p) {
        if (::geteuid() == 0) ::lchown(p.c_str(), nobody, nogroup);
    }

    faults::Scratch scratch_;
    bool on_tmpfs_ = false;
    fs::path base_;
};

// Exchanges two names as fast as it can until stopped (the true races).
class exchanger {
  public:
    exchanger(fs::path a, fs::path b)
        : a_(std::move(a)), b_(std::move(b)), thread_([this] { run(); }) {}
    ~exchanger() {
        stop_ = true;
        thread_.join();
    }

  private:
    void run() {
        while (!stop_) ::renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE);
    }
    fs::path a_, b_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// ---------------------------------------------------------------------------------------------
// The walk and the repair act through directory handles.

// The subdirectory is swapped for a link to another tree after its parent was listed, while
// the question for a file of the parent waits: the walk does not follow it.
TEST_F(VscrubAttack, SubdirectorySwappedForALinkAtTheQuestionIsNotEntered) {
    const bytes infected = test_virus::infect(program_bytes(5000, 1));
    write_bytes(at("t/A.COM"), infected);
    write_bytes(at("t/sub/README"), {1});
    write_bytes(at("outside/X.COM"), infected);
    fs::create_directories(at("temp"));
    dialogue d(options({"t"}));
    ASSERT_TRUE(d.wait_for("(A)ll ")) << d.output();
    fs::rename(at("t/sub"), at("t/sub.real"));
    fs::create_symlink("../outside", at("t/sub"));
    d.send("a");
    const run_result r = d.finish();
    EXPECT_TRUE(read_bytes(at("outside/X.COM")) == infected)
        << "a file outside the tree was repaired";
    EXPECT_EQ(r.output.find("X.COM"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Not examined: t/sub (a symbolic link, not followed)"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.status, 2);
}

// The same by a race: a directory and a link to another tree exchange their names all the
// time while a report-only walk lists a tree of 20,000 files.
TEST_F(VscrubAttack, SubdirectoryRacedWithALinkIsNeverEntered) {
    for (int i = 0; i < 20000; ++i) write_bytes(at("t/F" + std::to_string(i)), {});
    write_bytes(at("t/sub/X.COM"), program_bytes(5000, 2));  // clean inside
    write_bytes(at("outside/X.COM"), test_virus::infect(program_bytes(5000, 2)));
    fs::create_symlink("../outside", at("t/sub.link"));
    constexpr int tries = 10;
    int entered_outside = 0;
    {
        const exchanger swapping(at("t/sub"), at("t/sub.link"));
        for (int i = 0; i < tries; ++i) {
            const run_result r = run_vscrub(options({"-n", "t"}));
            if (r.output.find("X.COM ... Infected") != std::string::npos) ++entered_outside;
        }
    }
    EXPECT_EQ(entered_outside, 0) << "the walk went outside the tree in " << entered_outside
                                  << " of " << tries << " runs";
}

// The infected file's directory is swapped for a link to another user's directory between the
// question and the answer: the repair stays in the directory that was walked.
TEST_F(VscrubAttack, DirectorySwappedAtTheQuestionKeepsTheRepairInTheTree) {
    const bytes clean = program_bytes(8000, 3);
    const bytes infected = test_virus::infect(clean);
    write_bytes(at("t/d/P.COM"), infected);
    to_nobody(at("t/d/P.COM"));
    to_nobody(at("t/d"));
    const bytes victims = program_bytes(infected.size(), 4);  // another owner's, of the same size
    write_bytes(at("victim/P.COM"), victims);
    ::chmod(at("victim/P.COM").c_str(), 0750);
    fs::create_directories(at("temp"));
    const file_stamp before = stamp_of(at("victim/P.COM"));
    dialogue d(options({"t"}));
    ASSERT_TRUE(d.wait_for("(A)ll ")) << d.output();
    fs::rename(at("t/d"), at("t/d.walked"));
    fs::create_symlink("../victim", at("t/d"));
    d.send("y");
    const run_result r = d.finish();
    EXPECT_TRUE(read_bytes(at("victim/P.COM")) == victims) << "the other user's file was replaced";
    EXPECT_TRUE(stamp_of(at("victim/P.COM")) == before);
    EXPECT_TRUE(read_bytes(at("t/d.walked/P.COM")) == clean)
        << r.output;  // repaired where it was walked
    EXPECT_EQ(r.status, 0) << r.output;
}

// Clearing the read-only mark by path would follow a link exchanged with the file in between:
// another file (0400) would become writable. Nothing is ever changed by path.
TEST_F(VscrubAttack, ReadOnlyFileExchangedWithALinkLeavesTheOtherFileAlone) {
    const bytes infected = test_virus::infect(program_bytes(5000, 5));
    const bytes secret = {'s', 'e', 'c', 'r', 'e', 't'};
    write_bytes(at("secret"), secret);
    ::chmod(at("secret").c_str(), 0400);
    fs::create_directories(at("temp"));
    constexpr int tries = 200;
    for (int i = 0; i < tries; ++i) {
        fs::remove(at("t/P.COM"));
        fs::remove(at("t/P.lnk"));
        write_bytes(at("t/P.COM"), infected);
        ::chmod(at("t/P.COM").c_str(), 0444);
        fs::create_symlink("../secret", at("t/P.lnk"));
        {
            const exchanger swapping(at("t/P.COM"), at("t/P.lnk"));
            run_vscrub(options({"t"}, "y"));
        }
        struct stat st {};
        ASSERT_EQ(::stat(at("secret").c_str(), &st), 0);
        ASSERT_EQ(st.st_mode & 07777, 0400u)
            << "try " << i << ": the other file's mode was changed";
        ASSERT_TRUE(read_bytes(at("secret")) == secret) << "try " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// The file repaired is the file tested.

// At the question the name is given to another file: a hard link to a file of the same size
// elsewhere, a new build of the program renamed over it, or the same file written over in
// place. None is rebuilt, each keeps its bytes, and the line says why.
TEST_F(VscrubAttack, FileChangedAtTheQuestionIsNotRebuilt) {
    const bytes infected = test_virus::infect(program_bytes(9000, 6));
    const bytes other = program_bytes(infected.size(), 7);  // same size, no virus
    enum class swap { hard_link, renamed_build, written_in_place };
    for (const swap s : {swap::hard_link, swap::renamed_build, swap::written_in_place}) {
        SCOPED_TRACE(static_cast<int>(s));
        fs::remove_all(at("t"));
        fs::remove_all(at("temp"));
        fs::create_directories(at("temp"));
        write_bytes(at("t/P.COM"), infected);
        write_bytes(at("precious.db"), other);
        dialogue d(options({"t"}));
        ASSERT_TRUE(d.wait_for("(A)ll ")) << d.output();
        if (s == swap::hard_link) {
            fs::remove(at("t/P.COM"));
            fs::create_hard_link(at("precious.db"), at("t/P.COM"));
        } else if (s == swap::renamed_build) {
            write_bytes(at("t/P.new"), other);
            fs::rename(at("t/P.new"), at("t/P.COM"));
        } else {
            const int fd = ::open(at("t/P.COM").c_str(), O_WRONLY);
            ASSERT_EQ(::pwrite(fd, other.data(), other.size(), 0),
                      static_cast<ssize_t>(other.size()));
            ::close(fd);
        }
        d.send("y");
        const run_result r = d.finish();
        EXPECT_NE(r.output.find("(A)ll y  Changed since it was tested: left as it is\n"),
                  std::string::npos)
            << r.output;
        EXPECT_TRUE(read_bytes(at("t/P.COM")) == other)
            << "size " << read_bytes(at("t/P.COM")).size();
        EXPECT_TRUE(read_bytes(at("precious.db")) == other);
        EXPECT_EQ(r.status, 3);
        EXPECT_TRUE(names_in(at("temp")).empty());
    }
}

// Data appended to a large program while it is rebuilt (once the temporary file exists) are
// not lost: the rebuild is refused and the file keeps what was written to it.
TEST_F(VscrubAttack, DataAppendedDuringTheRebuildAreKept) {
    const bytes infected = test_virus::infect(program_bytes(64u << 20, 8, true));
    const std::string appended(65536, 'A');
    write_bytes(at("t/BIG.EXE"), infected);
    fs::create_directories(at("temp"));
    dialogue d(options({"t"}));
    ASSERT_TRUE(d.wait_for("(A)ll ")) << d.output();
    d.send("y");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (names_in(at("temp")).empty() && std::chrono::steady_clock::now() < until) {
    }
    ASSERT_FALSE(names_in(at("temp")).empty()) << "the rebuild never started";
    const int fd = ::open(at("t/BIG.EXE").c_str(), O_WRONLY | O_APPEND);
    ASSERT_EQ(::write(fd, appended.data(), appended.size()), static_cast<ssize_t>(appended.size()));
    ::close(fd);
    const run_result r = d.finish();
    const bytes now = read_bytes(at("t/BIG.EXE"));
    ASSERT_EQ(now.size(), infected.size() + appended.size()) << "the appended data were lost";
    EXPECT_TRUE(std::equal(infected.begin(), infected.end(), now.begin()));
    EXPECT_NE(r.output.find("Changed since it was tested: left as it is\n"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(names_in(at("temp")).empty());
    EXPECT_EQ(names_in(at("t")), std::vector<std::string>{"BIG.EXE"});
}

// ---------------------------------------------------------------------------------------------
// The temporary file is the program's own.

// In a shared TEMP (mode 1777, as /var/tmp) another user made DH2.TMP beforehand, to read
// what root writes there and to write into it: it is never opened, emptied or deleted.
TEST_F(VscrubAttack, TemporaryFileMadeBeforehandByAnotherUserIsLeftAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "not root: there is no other user to share TEMP with";
    const bytes clean = program_bytes(7000, 9);
    write_bytes(at("t/ROOT.COM"), test_virus::infect(clean));
    ::chmod(at("t/ROOT.COM").c_str(), 0700);
    fs::create_directories(at("temp"));
    ::chmod(at("temp").c_str(), 01777);
    const bytes planted = {'w', 'a', 'i', 't', 'i', 'n', 'g'};
    write_bytes(at("temp/DH2.TMP"), planted);
    ::chmod(at("temp/DH2.TMP").c_str(), 0666);
    to_nobody(at("temp/DH2.TMP"));
    const run_result r = run_vscrub(options({"t"}, "y"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(read_bytes(at("t/ROOT.COM")) == clean);
    EXPECT_TRUE(read_bytes(at("temp/DH2.TMP")) == planted) << "the other user's file was used";
    EXPECT_EQ(names_in(at("temp")), std::vector<std::string>{"DH2.TMP"});
}

// Two runs at once with the same TEMP: each rebuilds its programs from their own bytes.
TEST_F(VscrubAttack, TwoRunsWithOneTempKeepTheirOwnBytes) {
    constexpr int programs = 300;
    for (int tree = 0; tree < 2; ++tree) {
        for (int i = 0; i < programs; ++i) {
            const auto seed = static_cast<std::uint32_t>(tree * programs + i + 100);
            write_bytes(at("t" + std::to_string(tree) + "/P" + std::to_string(i) + ".COM"),
                        test_virus::infect(program_bytes(6000 + 16 * i, seed)));
        }
    }
    fs::create_directories(at("temp"));
    dialogue first(options({"t0"}, "a"));
    dialogue second(options({"t1"}, "a"));
    first.send("a");
    second.send("a");
    EXPECT_EQ(first.finish().status, 0);
    EXPECT_EQ(second.finish().status, 0);
    int wrong = 0;
    for (int tree = 0; tree < 2; ++tree) {
        for (int i = 0; i < programs; ++i) {
            const auto seed = static_cast<std::uint32_t>(tree * programs + i + 100);
            const fs::path p = at("t" + std::to_string(tree) + "/P" + std::to_string(i) + ".COM");
            if (read_bytes(p) != program_bytes(6000 + 16 * i, seed)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << wrong << " of " << 2 * programs << " programs rebuilt wrongly";
    EXPECT_TRUE(names_in(at("temp")).empty());
}

}  // namespace
