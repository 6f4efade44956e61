// End-to-end tests of vscrub's walk and repair: the real program on real trees in a temporary
// directory, checked by its exit status, its output and the bytes of the files it leaves.
#include <sys/inotify.h>

#include "vscrub/tests/harness.h"

namespace {

using namespace vscrub_test;

// ---------------------------------------------------------------------------------------------
// The walk: what is counted, what is tested.

TEST_F(Vscrub, WalkCountsEveryFileAndTestsOnlyProgramNames) {
    // All nine regular files get these same 10000 bytes, so the contents cannot explain why one
    // file is reported and another is not: only the name can.
    const bytes infected = test_virus::infect(program_bytes(6000, 1));
    // Five of the names are to be tested: .com or .exe as the last extension, in upper, lower or
    // mixed case, with hidden files and directories included. README, X.DOC, PROG.EXEC and
    // PROG.EXE.BAK are counted but must not be reported, although they hold the same infected
    // bytes.
    write_bytes(at("t/README"), infected);
    write_bytes(at("t/X.DOC"), infected);
    write_bytes(at("t/x.com"), infected);
    write_bytes(at("t/X.Com"), infected);
    write_bytes(at("t/PROG.EXEC"), infected);
    write_bytes(at("t/PROG.EXE.BAK"), infected);
    write_bytes(at("t/.hidden.exe"), infected);
    write_bytes(at("t/.hdir/in.com"), infected);
    write_bytes(at("t/sub/deep/Y.EXE"), infected);
    fs::create_directories(at("t/empty"));
    // Never returned by the walk: links (to a program, to a directory, up the tree), a FIFO.
    fs::create_symlink("x.com", at("t/link.com"));
    fs::create_symlink("sub", at("t/linkdir"));
    // If this link were followed, the walk would come back to t from inside t/sub and count its
    // files again.
    fs::create_symlink("..", at("t/sub/up"));
    // The FIFO has a program's name on purpose. A plain blocking open of it for reading would wait
    // for a writer that never comes, so a walk that took it for a file could hang here.
    ASSERT_EQ(::mkfifo(at("t/fifo.com").c_str(), 0644), 0);

    // The vectors are compared element by element, so order matters. This is byte order: '.'
    // before upper case, upper case before lower, hence X.Com before sub and x.com last.
    const std::vector<std::string> expected = {"t/.hdir/in.com", "t/.hidden.exe", "t/X.Com",
                                               "t/sub/deep/Y.EXE", "t/x.com"};
    // Both spellings must give the same reported paths, with no doubled slash from "t/", while the
    // heading checked below repeats the argument as it was typed.
    for (const std::string argument : {"t", "t/"}) {
        SCOPED_TRACE(argument);
        const run_result r = run({"--report-only", argument});
        // Status 3 means infected files are left, which report-only mode guarantees here. Other
        // tests expect 0 when none is left and 2 when none is known to be left but something was
        // not examined.
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(reported_paths(r.output), expected) << r.output;
        EXPECT_EQ(statistic(r.output, "Drives"), 1);
        EXPECT_EQ(statistic(r.output, "Directories"), 5);  // t, .hdir, sub, sub/deep, empty
        EXPECT_EQ(statistic(r.output, "Files"), 9);
        EXPECT_EQ(statistic(r.output, "Errors"), 0);
        // "File(s)" counts repaired files, as against "Files" for those met on the walk and
        // "Infected" for those detected.
        EXPECT_EQ(statistic(r.output, "File(s)"), 0);
        EXPECT_EQ(statistic(r.output, "Infected"), 5);
        EXPECT_NE(r.output.find("\n\nScanning Files in Directories ...\n" + argument + "\n"),
                  std::string::npos);
    }
    EXPECT_EQ(read_bytes(at("t/x.com")), infected);  // report only: nothing changed
}

TEST_F(Vscrub, ThreeArgumentsCountThreeDrives) {
    write_bytes(at("a/one.txt"), {1});
    write_bytes(at("a/b/two.txt"), {2});
    write_bytes(at("c/three.txt"), {3});
    const run_result r = run({"-n", "a", "missing", "c"});
    EXPECT_EQ(r.status, 2);  // nothing infected, but one path could not be examined
    // The missing argument still counts as a drive, though it adds no directory and no file, only
    // the one error.
    EXPECT_EQ(statistic(r.output, "Drives"), 3);
    EXPECT_EQ(statistic(r.output, "Directories"), 3);  // a, a/b and c
    EXPECT_EQ(statistic(r.output, "Files"), 3);
    EXPECT_EQ(statistic(r.output, "Errors"), 1);
    // Named with the system's reason, and the next argument still walked.
    EXPECT_NE(r.output.find("\nmissing\n   Not examined: missing (No such file or directory)\nc\n"),
              std::string::npos)
        << r.output;
}

TEST_F(Vscrub, CountersGoBeyondSixteenBits) {
    constexpr int subdirectories =
        32768;  // one more than a 16-bit counter holds, with the argument
    fs::create_directories(at("many"));
    for (int i = 0; i < subdirectories; ++i)
        ASSERT_EQ(::mkdir(at("many/" + std::to_string(i)).c_str(), 0755), 0);
    const run_result r = run({"-n", "many"});
    EXPECT_EQ(r.status, 0);
    // The expected count is 32768 + 1 = 32769. Kept in a signed 16-bit counter it would come out
    // as -32767.
    EXPECT_EQ(statistic(r.output, "Directories"), subdirectories + 1);
}

TEST_F(Vscrub, TooLongPathsAreRefusedAndTheWalkGoesOn) {
    const std::string long_name(120, 'd');
    // The lengths are chosen around the limit of 255: "deep/" and the two names with their slash
    // make 246 characters, "/inner" makes 252, and "/X.COM" makes 258. So inner is still entered
    // and only the file in it is refused.
    write_bytes(at("deep/" + long_name + "/" + long_name + "/inner/X.COM"),
                test_virus::infect(program_bytes(5000, 2)));
    write_bytes(at("deep/ok.com"), test_virus::infect(program_bytes(5000, 3)));
    const std::string too_long_argument(300, 'z');
    const run_result r = run({"-n", too_long_argument, "deep"});
    // Infected files left outrank paths not examined: ok.com gives 3 although there are two errors
    // as well. With ok.com removed, the last run of this test falls back to 2.
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(count_of(r.output, "(path longer than 255 characters)"), 2u)
        << r.output;  // the argument, X.COM
    EXPECT_NE(r.output.find("Not examined: " + too_long_argument + " ("), std::string::npos);
    EXPECT_EQ(reported_paths(r.output), std::vector<std::string>{"deep/ok.com"});
    // A refused path is still counted: the argument of 300 characters as a drive, and X.COM among
    // the files.
    EXPECT_EQ(statistic(r.output, "Drives"), 2);
    EXPECT_EQ(statistic(r.output, "Directories"), 4);  // deep, the two long names and inner
    EXPECT_EQ(statistic(r.output, "Files"), 2);
    EXPECT_EQ(statistic(r.output, "Errors"), 2);

    // An infected file alone beyond the limit: nothing known to be left, but not examined.
    fs::remove(at("deep/ok.com"));
    EXPECT_EQ(run({"-n", "deep"}).status, 2);
}

// A bind mount of a directory into itself is a loop (an error: the walk cannot go on there);
// a second path to a directory walked elsewhere is only skipped.
TEST_F(Vscrub, DirectoryEnteredTwiceThroughABindMountIsSkipped) {
    write_bytes(at("t/a/X.COM"), test_virus::infect(program_bytes(5000, 4)));
    fs::create_directories(at("t/a/loop"));
    fs::create_directories(at("u/a"));
    fs::create_directories(at("u/b"));
    write_bytes(at("u/a/Y.COM"), test_virus::infect(program_bytes(5000, 4)));
    // Binding t onto a directory below itself makes t/a/loop show the contents of t. Without the
    // loop check, X.COM would be reported again as t/a/loop/a/X.COM.
    if (::mount(at("t").c_str(), at("t/a/loop").c_str(), nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "cannot bind-mount here (" << std::strerror(errno)
                     << "); the loop check is not exercised";
    }
    // Recorded straight after the mount succeeds and before any check, so a failing assertion
    // cannot end the test with the mount missing from the list.
    mounts.push_back(at("t/a/loop"));
    const run_result r = run({"-n", "t"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(reported_paths(r.output), std::vector<std::string>{"t/a/X.COM"});
    EXPECT_NE(r.output.find("Not examined: t/a/loop (a loop: the same directory as t)"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(statistic(r.output, "Errors"), 1);

    // An assertion and not a skip: the first bind mount worked, so the system is known to allow
    // them.
    ASSERT_EQ(::mount(at("u/a").c_str(), at("u/b").c_str(), nullptr, MS_BIND, nullptr), 0);
    mounts.push_back(at("u/b"));
    const run_result twice = run({"-n", "u"});
    EXPECT_EQ(twice.status, 3);
    // Both names lead to one directory, and whichever the walk meets first is the one reported.
    // The test therefore fixes the number of reports and leaves the name open, here and in the
    // "Entered before" line.
    EXPECT_EQ(reported_paths(twice.output).size(), 1u)
        << twice.output;  // u/a/Y.COM or u/b/Y.COM, once
    EXPECT_NE(twice.output.find("Entered before: u/"), std::string::npos) << twice.output;
    // Unlike the loop above, a second path to a directory already walked leaves nothing
    // unexamined, so it is no error.
    EXPECT_EQ(statistic(twice.output, "Errors"), 0);
}

// ---------------------------------------------------------------------------------------------
// Test of a file and rebuild.

TEST_F(Vscrub, DetectsByTheLastFourThousandBytesAndRebuildsExactly) {
    // The last flag is the verdict expected of vscrub, not how the file is made: every fixture
    // goes through infect, and the corrupted one must then pass as not infected.
    struct fixture {
        const char* name;
        bytes clean;
        bool corrupt_last_signature_byte;
        bool infected;
    };
    std::vector<fixture> fixtures = {
        {"one.com", program_bytes(1, 5), false, true},     // 4001 bytes: rebuilt to 1
        {"short.com", program_bytes(23, 6), false, true},  // shorter than the header
        {"header.com", program_bytes(24, 7), false, true},
        {"chunk.exe", program_bytes(62000, 8, true), false, true},  // 66000: the copy crosses 64000
        {"large.exe", program_bytes(300001, 9, true), false, true},
        {"almost.com", program_bytes(5000, 10), true, false},  // 31 of 32 signature bytes
    };
    for (const auto& f : fixtures) {
        bytes file = test_virus::infect(f.clean);
        // The appended body starts at the clean size, so this is the last byte of the signature:
        // for almost.com, 5000 + 31 = 5031. Flipping a bit with XOR changes the byte whatever its
        // value is.
        if (f.corrupt_last_signature_byte)
            file[f.clean.size() + virus::signature_length - 1] ^= 0x01;
        write_bytes(at(std::string("t/") + f.name), file);
    }
    // With nothing in front of the body, this file must be left alone, while one.com with its 4001
    // bytes must be repaired. Together they pin the lower limit on size.
    const bytes body_only = test_virus::infect({});  // exactly 4000 bytes, signature at 0
    ASSERT_EQ(body_only.size(), 4000u);
    write_bytes(at("t/exact.com"), body_only);

    // The single key has to serve all five repairs. TEMP ends in a slash because its value is put
    // before the temporary file's name unchanged; without the slash the file would land beside
    // root and escape the listing at the end.
    const run_result r = run({"t"}, "a", {{"TEMP", root.string() + "/"}});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(count_of(r.output, " Disinfect ? (Y)es, (N)o, (A)ll "),
              1u);  // after A, no more questions
    // Five of the seven files: almost.com and exact.com are not taken for infected, which is also
    // why the status is 0 although both are still there.
    EXPECT_EQ(count_of(r.output, " ... Virus removed"), 5u);
    EXPECT_EQ(statistic(r.output, "File(s)"), 5);
    for (const auto& f : fixtures) {
        SCOPED_TRACE(f.name);
        const bytes now = read_bytes(at(std::string("t/") + f.name));
        if (f.infected) {
            EXPECT_TRUE(now == f.clean)
                << "size " << now.size() << " instead of " << f.clean.size();
        } else {
            EXPECT_EQ(now.size(), f.clean.size() + 4000);
        }
    }
    EXPECT_EQ(read_bytes(at("t/exact.com")), body_only);
    EXPECT_EQ(names_in(root), std::vector<std::string>{"t"});  // no temporary file left
}

TEST_F(Vscrub, MakeInfectedBuildsWhatVscrubRepairs) {
    const bytes clean = program_bytes(20000, 20, true);
    write_bytes(at("clean.exe"), clean);
    fs::create_directories(at("t"));
    const std::string command = std::string(MAKE_INFECTED_PROGRAM) + " " +
                                at("clean.exe").string() + " " + at("t/SICK.EXE").string();
    // std::system returns the shell's wait status, which is 0 only if the program was started and
    // itself returned 0.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const bytes infected = read_bytes(at("t/SICK.EXE"));
    EXPECT_TRUE(infected == test_virus::infect(clean));
    // Asserted, not just expected, because the checks below index up to 24 bytes into the body and
    // would read past the end of a shorter file.
    ASSERT_EQ(infected.size(), clean.size() + 4000);
    EXPECT_FALSE(
        std::equal(clean.begin(), clean.begin() + 24, infected.begin()));  // its entry replaced
    EXPECT_TRUE(std::equal(clean.begin() + 24, clean.end(), infected.begin() + 24));
    EXPECT_TRUE(has_virus_tail(infected));
    // The body keeps the program's first 24 bytes inverted at its offset 102, here bytes 20102 to
    // 20125 of the file. The cast is needed because ~ works on int: 0x4D becomes 0xFFFFFFB2, and
    // only its low byte 0xB2 is what the file holds.
    for (std::size_t i = 0; i < 24; ++i)
        EXPECT_EQ(infected[clean.size() + 102 + i], static_cast<std::uint8_t>(~clean[i]));

    EXPECT_EQ(run({"t"}, "y", {{"TEMP", root.string() + "/"}}).status, 0);
    EXPECT_TRUE(read_bytes(at("t/SICK.EXE")) == clean);
}

TEST_F(Vscrub, AnswersByScanCode) {
    // The last field is what must stand directly after the question, which is not always what was
    // typed: at end of input vscrub shows an N of its own.
    struct answer_case {
        std::string keys;
        bool rebuilt;
        std::string echoed;
    };
    const std::vector<answer_case> cases = {
        {"y", true, "y"},  {"Y", true, "Y"},  {"a", true, "a"},        {"A", true, "A"},
        {"n", false, "n"}, {"N", false, "N"}, {"x?\n q Y", true, "Y"},  // other keys: a beep each, same question
        {"", false, "N"},                                               // end of input declines
    };
    const bytes clean = program_bytes(7000, 11);
    const bytes infected = test_virus::infect(clean);
    for (const auto& c : cases) {
        SCOPED_TRACE("keys \"" + c.keys + "\"");
        // Written anew for each case, since a case that answers yes or all leaves a clean file
        // behind.
        write_bytes(at("t/P.COM"), infected);
        // Both times are set far in the past, so that a file rewritten with the very same bytes
        // would still be noticed by its new date in the stamp.
        struct timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
        ::utimensat(AT_FDCWD, at("t/P.COM").c_str(), old_times, 0);
        const file_stamp before = stamp_of(at("t/P.COM"));

        const run_result r = run({"t"}, c.keys);
        EXPECT_EQ(count_of(r.output, " Disinfect ? (Y)es, (N)o, (A)ll "), 1u);
        // The echo must follow the question at once. For the keys "x?\n q Y" this shows that the
        // six keys before Y are neither echoed nor make the question appear again.
        EXPECT_NE(r.output.find("\nt/P.COM Disinfect ? (Y)es, (N)o, (A)ll " + c.echoed),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find('\a'), std::string::npos);  // no terminal: the bell stays silent
        if (c.rebuilt) {
            EXPECT_EQ(r.status, 0);
            EXPECT_TRUE(read_bytes(at("t/P.COM")) == clean);
            EXPECT_NE(r.output.find(c.echoed + " ... Virus removed"), std::string::npos);
        } else {
            EXPECT_EQ(r.status, 3);
            EXPECT_TRUE(read_bytes(at("t/P.COM")) == infected);
            EXPECT_TRUE(stamp_of(at("t/P.COM")) == before);  // size, date and mode kept
        }
    }
}

TEST_F(Vscrub, YesAnswersOneFileAllAnswersTheRest) {
    const bytes clean = program_bytes(5000, 12);
    for (const char* name : {"t/A.COM", "t/B.COM", "t/C.COM"})
        write_bytes(at(name), test_virus::infect(clean));
    // One key for each question: the first file is repaired, the second declined, and the third
    // repaired by A. That gives three questions and two repaired files.
    const run_result r = run({"t"}, "yna");
    EXPECT_EQ(r.status, 3);  // the one declined is left
    EXPECT_EQ(count_of(r.output, " Disinfect ? (Y)es, (N)o, (A)ll "), 3u);
    EXPECT_EQ(statistic(r.output, "File(s)"), 2);

    for (const char* name : {"t/A.COM", "t/B.COM", "t/C.COM"})
        write_bytes(at(name), test_virus::infect(clean));
    // The same three files again, with A as the first answer: the other two are repaired without a
    // question.
    const run_result all = run({"t"}, "A");
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(count_of(all.output, " Disinfect ? (Y)es, (N)o, (A)ll "), 1u);
    EXPECT_EQ(statistic(all.output, "File(s)"), 3);
}

// What counts is the right to write in the directory, as the repaired file takes the place of the
// old one under its name. The next test turns this round with a directory that cannot be written.
TEST_F(Vscrub, ReadOnlyFileIsRebuiltAndStaysReadOnly) {
    const bytes clean = program_bytes(9000, 13);
    write_bytes(at("t/RO.EXE"), test_virus::infect(clean));
    ::chmod(at("t/RO.EXE").c_str(), 0555);
    const run_result r = run({"t"}, "y");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(read_bytes(at("t/RO.EXE")) == clean);
    // The mask drops the file type bits of the mode and keeps the permission and set-id bits.
    EXPECT_EQ(stamp_of(at("t/RO.EXE")).mode & 07777, 0555u);  // the file itself was never written
}

TEST_F(Vscrub, UnwritableDirectoryIsAccessDeniedAndUnchanged) {
    const bytes infected = test_virus::infect(program_bytes(9000, 14));
    write_bytes(at("t/locked/X.COM"), infected);
    write_bytes(at("t/locked/RO.COM"), infected);
    ::chmod(at("t/locked/RO.COM").c_str(), 0444);
    ::chmod(at("t/locked").c_str(), 0555);
    const bool as_nobody = ::geteuid() == 0;  // root may write anywhere: run as nobody instead
    if (as_nobody) {
        // The iterator does not yield t itself, so t gets its owner separately. As owner, nobody
        // is still bound by the 0555 of the locked directory. The mode given to mkdir is cut by
        // the umask, hence the chmod of tmp after it.
        for (const auto& e : fs::recursive_directory_iterator(at("t")))
            ::lchown(e.path().c_str(), nobody, nobody);
        ::lchown(at("t").c_str(), nobody, nobody);
        ::mkdir(at("tmp").c_str(), 0777);
        ::chmod(at("tmp").c_str(), 0777);
    }
    // Taken after the change of owner, so that any difference found later comes from the run
    // alone.
    const file_stamp x_before = stamp_of(at("t/locked/X.COM"));
    const file_stamp ro_before = stamp_of(at("t/locked/RO.COM"));
    const run_result r = run({"t"}, "yy", {{"TEMP", at("tmp").string() + "/"}}, as_nobody);
    EXPECT_EQ(r.status, 3) << r.output;
    // Each file is asked about, and its y echoed, before the refusal appears on the same line. The
    // first refusal does not stop the second file from being offered.
    EXPECT_EQ(count_of(r.output, "y  Access denied"), 2u) << r.output;
    EXPECT_TRUE(read_bytes(at("t/locked/X.COM")) == infected);
    EXPECT_TRUE(read_bytes(at("t/locked/RO.COM")) == infected);
    EXPECT_TRUE(stamp_of(at("t/locked/X.COM")) == x_before);
    EXPECT_TRUE(stamp_of(at("t/locked/RO.COM")) == ro_before);  // still read-only
}

TEST_F(Vscrub, TemporaryFileOnAFullFileSystemLosesNothing) {
    // Even when empty, 64k could not hold the 200000 bytes of the clean program. Mounting needs
    // privileges, so a refusal skips the test.
    if (!mount_tmpfs("full", "64k")) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                     << "); the full-disk path is untested";
    }
    fill(at("full"));
    const bytes clean = program_bytes(200000, 15, true);
    const bytes infected = test_virus::infect(clean);
    write_bytes(at("t/BIG.EXE"), infected);
    const run_result r = run({"t"}, "y", {{"TEMP", at("full").string() + "/"}});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.output.find("y\n  Error creating Temporary File. Create some Disk Space and Retry"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(statistic(r.output, "File(s)"), 0);
    // The infected file as it was: a later run finds and repairs it.
    EXPECT_TRUE(read_bytes(at("t/BIG.EXE")) == infected);
    // The temporary file that could not be completed has been removed again; only the file that
    // took up the space remains.
    EXPECT_EQ(names_in(at("full")), std::vector<std::string>{"filler"});
    // No unfinished copy beside the program either. An empty directory would pass this loop, but
    // the read above has already shown BIG.EXE to be there.
    for (const auto& e : fs::directory_iterator(at("t"))) EXPECT_EQ(e.path().filename(), "BIG.EXE");

    const run_result again = run({"t"}, "y", {{"TEMP", root.string() + "/"}});
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(read_bytes(at("t/BIG.EXE")) == clean);
}

TEST_F(Vscrub, FullFileSystemUnderTheProgramKeepsTheOriginal) {
    // The reverse of the test before: TEMP has room, and the file system of the program has none
    // for the repaired copy that is to replace it.
    if (!mount_tmpfs("t", "512k")) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                     << "); the full-disk path is untested";
    }
    const bytes clean = program_bytes(150000, 16);
    const bytes infected = test_virus::infect(clean);
    write_bytes(at("t/P.COM"), infected);
    // Filled only after P.COM is written, which needs 154000 of the 524288 bytes itself.
    fill(at("t"));
    const run_result r = run({"t"}, "y", {{"TEMP", root.string() + "/"}});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.output.find("Error creating Temporary File"), std::string::npos) << r.output;
    EXPECT_TRUE(read_bytes(at("t/P.COM")) == infected);
    EXPECT_EQ(names_in(root), std::vector<std::string>{"t"});  // no temporary file
    EXPECT_EQ(names_in(at("t")),
              (std::vector<std::string>{"P.COM", "filler"}));  // no half-made copy

    // This frees about 370000 bytes, enough for the repaired 150000 to stand beside the infected
    // file until they replace it.
    fs::remove(at("t/filler"));
    EXPECT_EQ(run({"t"}, "y", {{"TEMP", root.string() + "/"}}).status, 0);
    EXPECT_TRUE(read_bytes(at("t/P.COM")) == clean);
}

TEST_F(Vscrub, HardLinkedFileIsRebuiltUnderTheNameFoundWithAWarning) {
    const bytes clean = program_bytes(8000, 17);
    write_bytes(at("t/P.COM"), test_virus::infect(clean));
    fs::create_directories(at("other"));
    fs::create_hard_link(at("t/P.COM"), at("other/SAME.BIN"));
    const run_result r = run({"t"}, "y");
    // Success, although other/SAME.BIN is still infected: it lies outside the argument t, and the
    // warning is all that tells of it.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find(" ... Virus removed\n  Warning: 1 other name(s) of this file still "
                            "hold the infected copy"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(read_bytes(at("t/P.COM")) == clean);
    // The repair puts a new file under the name t/P.COM and does not write into the old one, so
    // the other link keeps the old contents.
    EXPECT_TRUE(read_bytes(at("other/SAME.BIN")) == test_virus::infect(clean));  // untouched
}

// Where the temporary file goes is seen by inotify: a new name beginning with DH2.TMP in the
// place the README names, gone at the end; a file of that name made before is never touched.
TEST_F(Vscrub, TemporaryFileFromTempOrTheFirstArgument) {
    struct temp_case {
        std::optional<std::string> temp;  // relative to the test directory
        std::string directory;            // where the file is made
        std::string prefix;               // how its name begins
    };
    const std::vector<temp_case> cases = {
        {"tmp/", "tmp", "DH2.TMP."},
        {"tmp", ".", "tmpDH2.TMP."},      // the value unchanged: beside the directory
        {std::nullopt, "t", "DH2.TMP."},  // unset: the first argument's own directory
    };
    const bytes clean = program_bytes(5000, 18);
    const bytes users_own = {'m', 'i', 'n', 'e'};
    fs::create_directories(at("tmp"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        write_bytes(at("t/P.COM"), test_virus::infect(clean));
        // The user's file has the bare name DH2.TMP. In the first and last case it stands just
        // where the temporary file goes, so reusing or clearing that name would destroy it.
        write_bytes(at(c.directory + "/DH2.TMP"), users_own);
        const std::vector<std::string> before = names_in(at(c.directory));
        // Set up before the run because inotify reports only what happens after the watch is
        // added. The events wait in the kernel until the program has ended, and IN_NONBLOCK makes
        // the read loop stop with an error once they are used up, where it would otherwise wait
        // for more.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, at(c.directory).c_str(), IN_CREATE), 0);
        std::map<std::string, std::optional<std::string>> env{{"TEMP", std::nullopt}};
        // The trailing slash of "tmp/" must survive here, as it is all that distinguishes the
        // first case from the second. In the third case TEMP stays without a value.
        if (c.temp) env["TEMP"] = at(*c.temp).string();
        const run_result r = run({"t"}, "y", env);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(read_bytes(at("t/P.COM")) == clean);
        std::vector<std::string> created;
        // Aligned because the buffer is read through inotify_event pointers.
        alignas(inotify_event) char events[4096];
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
            // This at is the offset into the buffer and hides the fixture's at() inside the loop.
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                if (e->len > 0) created.emplace_back(e->name);
                // Records vary in length: a 16-byte header, then len bytes of name with its
                // padding. A name padded to 16 bytes makes a step of 32.
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        ::close(watch);
        EXPECT_EQ(std::count_if(created.begin(), created.end(),
                                [&](const std::string& n) {
                                    // The name must go on after the prefix, whose final dot
                                    // already rules out the user's DH2.TMP. Other new names are
                                    // allowed, as the repair may also create its replacement for
                                    // P.COM in the watched directory.
                                    return n.rfind(c.prefix, 0) == 0 && n.size() > c.prefix.size();
                                }),
                  1)
            << testing::PrintToString(created);
        EXPECT_EQ(names_in(at(c.directory)),
                  before);  // the temporary file gone, the user's own kept
        EXPECT_TRUE(read_bytes(at(c.directory + "/DH2.TMP")) == users_own);
        fs::remove(at(c.directory + "/DH2.TMP"));
    }
}

}  // namespace
