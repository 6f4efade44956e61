// vscrub's command line and what it tells a script: the usage text and the options, the exit
// status of every way a run can end, the errors listed and counted, names shown with their
// control characters escaped, and a plain log when the output is no terminal.
#include "vscrub/tests/harness.h"

namespace {

using namespace vscrub_test;

const std::string dos_usage =
    "\nYou have to specify the Path to disinfect\n\nUsage  vscrub [Path Name]\n"
    "\n  e.g.1: vscrub C:\n  e.g.2: vscrub N:\\PKGS\\UTILS\\\n  e.g.3: vscrub C: D: E:\n";

TEST_F(Vscrub, UsageHelpVersionAndUsageErrors) {
    write_bytes(at("t/P.COM"), test_virus::infect(program_bytes(5000, 1)));
    enum stream { out, err };
    const struct {
        std::vector<std::string> args;
        int status;
        stream usage_on;
        std::string message;  // on standard error
    } cases[] = {
        {{}, 1, out, ""},  // the DOS program's usage text
        {{"/?"}, 1, out, ""},
        {{"-n"}, 1, out, ""},  // no path
        {{"--help"}, 0, out, ""},
        {{"t", "--help"}, 0, out, ""},
        {{"--bogus", "t"}, 1, err, "vscrub: unknown option --bogus\n"},
        {{"-x"}, 1, err, "vscrub: unknown option -x\n"},
        {{""},
         1,
         err,
         "vscrub: an empty path names nothing to walk\n"},  // vscrub "$DIR" with DIR unset
        {{"t", ""}, 1, err, "vscrub: an empty path names nothing to walk\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const run_result r = run(c.args, "y");
        EXPECT_EQ(r.status, c.status);
        const std::string& usage = c.usage_on == out ? r.output : r.errors;
        EXPECT_NE(usage.find(dos_usage), std::string::npos) << usage;
        EXPECT_NE(usage.find("--report-only"), std::string::npos);
        EXPECT_NE(usage.find("Exit status: 0 no infected file left"), std::string::npos);
        EXPECT_EQ((c.usage_on == out ? r.errors : r.output), "");
        EXPECT_EQ(r.errors.rfind(c.message, 0), 0u);
        EXPECT_TRUE(has_virus_tail(read_bytes(at("t/P.COM"))));  // nothing walked
    }
    const run_result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("vscrub ") + VSCRUB_VERSION + "\n");
    EXPECT_EQ(version.errors, "");
    // After "--" a name starting with "-" is a path.
    write_bytes(at("-d/Q.COM"), test_virus::infect(program_bytes(5000, 2)));
    const run_result dash = run({"-n", "--", "-d"});
    EXPECT_EQ(dash.status, 3);
    EXPECT_EQ(reported_paths(dash.output), std::vector<std::string>{"-d/Q.COM"});
}

// Every way a run ends, end to end: 0 no infected file left and nothing left unexamined; 3 an
// infected file is left; 2 none known to be left, but something could not be examined.
TEST_F(Vscrub, ExitStatusTellsTheTruth) {
    const bytes clean = program_bytes(6000, 3);
    const bytes infected = test_virus::infect(clean);
    const bool as_nobody =
        ::geteuid() == 0;  // root reads everything: the unreadable cases as nobody
    struct status_case {
        const char* what;
        std::vector<std::string> args;
        std::string keys;
        int status;
        long long errors;
        std::string shown;  // a text the output must hold
    };
    const std::vector<status_case> cases = {
        {"clean tree", {"clean"}, "", 0, 0, "\tFiles       : 2\n"},
        {"infected, declined",
         {"sick"},
         "n",
         3,
         0,
         "sick/P.COM Disinfect ? (Y)es, (N)o, (A)ll n\n"},
        {"infected, repaired",
         {"sick"},
         "y",
         0,
         0,
         "sick/P.COM Disinfect ? (Y)es, (N)o, (A)ll y ... Virus removed\n"},
        {"infected, only reported", {"-n", "sick"}, "", 3, 0, "\tInfected    : 1"},
        {"a path that does not exist",
         {"missing", "clean"},
         "",
         2,
         1,
         "Not examined: missing (No such file or directory)\nclean\n"},
        {"an infected file named, reported",
         {"-n", "sick/P.COM"},
         "",
         3,
         0,
         "sick/P.COM ... Infected\n"},
        {"an infected file named, repaired",
         {"sick/P.COM"},
         "y",
         0,
         0,
         "sick/P.COM Disinfect ? (Y)es, (N)o, (A)ll y"},
        {"a clean file named", {"clean/README"}, "", 0, 0, "\tFiles       : 1\n"},
        {"an unreadable infected file",
         {"locked"},
         "y",
         2,
         1,
         "Not examined: locked/P.COM (Permission denied)"},
        {"an unreadable directory",
         {"closed"},
         "y",
         2,
         1,
         "Not examined: closed/inner (Permission denied)"},
        {"a link named",
         {"link.com"},
         "y",
         2,
         1,
         "Not examined: link.com (a symbolic link, not followed)"},
        {"a FIFO named", {"fifo.com"}, "y", 2, 1, "Not examined: fifo.com (not a regular file)"},
        {"an error and an infected file left",
         {"-n", "missing", "sick"},
         "",
         3,
         1,
         "sick/P.COM ... Infected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(at("clean"));
        fs::remove_all(at("sick"));
        fs::remove_all(at("locked"));
        fs::remove_all(at("closed"));
        write_bytes(at("clean/README"), clean);
        write_bytes(at("clean/OK.COM"), clean);
        write_bytes(at("sick/P.COM"), infected);
        write_bytes(at("locked/P.COM"), infected);
        write_bytes(at("closed/inner/P.COM"), infected);
        ::chmod(at("locked/P.COM").c_str(), 0);
        ::chmod(at("closed/inner").c_str(), 0);
        if (!fs::exists(at("link.com"))) fs::create_symlink("sick/P.COM", at("link.com"));
        if (!fs::exists(at("fifo.com"))) {
            ASSERT_EQ(::mkfifo(at("fifo.com").c_str(), 0644), 0);
        }
        if (as_nobody) {
            for (const char* d : {"clean", "sick"}) {
                for (const auto& e : fs::recursive_directory_iterator(at(d)))
                    ::lchown(e.path().c_str(), nobody, nogroup);
                ::lchown(at(d).c_str(), nobody, nogroup);
            }
        }
        const run_result r = run(c.args, c.keys, {}, as_nobody);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.shown), std::string::npos) << r.output;
        EXPECT_EQ(statistic(r.output, "Errors"), c.errors);
    }
}

// A name is anybody's text: printed raw, "\e[2J" clears the screen, "\e[8m" hides what follows
// (the word "Infected"), an OSC sequence sets the terminal's title. Shown as `ls -b` shows it.
TEST_F(Vscrub, NamesAreShownWithTheirControlsEscaped) {
    const bytes infected = test_virus::infect(program_bytes(5000, 4));
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"\x1b[2J.COM", "\\033[2J.COM"},
        {"x\x1b[8m.COM", "x\\033[8m.COM"},
        {"\x1b]0;owned\a.COM", "\\033]0;owned\\a.COM"},
        {"new\nline.COM", "new\\nline.COM"},
        {"bad\xff.COM", "bad\\377.COM"},
        {"csi\xc2\x9b"
         "31m.COM",
         "csi\\302\\23331m.COM"},  // C1 CSI, well-formed UTF-8
        {"rlo\xe2\x80\xae"
         "MOC.EXE",
         "rlo\\342\\200\\256MOC.EXE"},  // right-to-left override
        {"back\\slash.COM", "back\\\\slash.COM"},
        {"\xc3\xbcnicode \xe2\x82\xac.COM",
         "\xc3\xbcnicode \xe2\x82\xac.COM"},  // printable: as it is
    };
    for (const auto& c : cases) write_bytes(at("t/" + c.name), infected);
    fs::create_directories(at("t/\x1b[2Jdir"));
    ::chmod(at("t/\x1b[2Jdir").c_str(), 0);
    const run_result r = run({"-n", "t"}, "", {}, ::geteuid() == 0);
    EXPECT_EQ(r.status, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_NE(r.output.find("\nt/" + c.shown + " ... Infected\n"), std::string::npos)
            << r.output;
    }
    EXPECT_NE(r.output.find("Not examined: t/\\033[2Jdir (Permission denied)"), std::string::npos)
        << r.output;
    for (const std::string raw : {"\x1b", "\a", "\xff", "\xc2\x9b", "\xe2\x80\xae"}) {
        EXPECT_EQ(r.output.find(raw), std::string::npos) << testing::PrintToString(raw);
    }
}

// Off a terminal the output is a log: plain lines, each ending in a line feed alone, no
// carriage returns, bells, cursor or colour sequences.
TEST_F(Vscrub, OutputOffATerminalIsPlainLines) {
    const bytes infected = test_virus::infect(program_bytes(5000, 5));
    write_bytes(at("t/A.COM"), infected);
    write_bytes(at("t/sub/B.COM"), infected);
    write_bytes(at("t/sub/deeper/C.COM"), infected);
    write_bytes(at("u/D.COM"), infected);
    const run_result r = run({"t", "missing", "u"}, "xynx?a");
    EXPECT_EQ(r.status, 3);
    for (const char c : {'\r', '\a', '\x1b'})
        EXPECT_EQ(r.output.find(c), std::string::npos) << static_cast<int>(c);
    ASSERT_FALSE(r.output.empty());
    EXPECT_EQ(r.output.back(), '\n');
    EXPECT_EQ(count_of(r.output, " ... Virus removed\n"), 3u)
        << r.output;  // each on a line of its own
    EXPECT_NE(r.output.find("\nt\nt/A.COM Disinfect ? (Y)es, (N)o, (A)ll y ... Virus removed\n"),
              std::string::npos);
    EXPECT_NE(r.output.find("\nmissing\n   Not examined: missing (No such file or directory)\nu\n"
                            "u/D.COM ... Virus removed\n\nSCANNED \n"),
              std::string::npos)
        << r.output;
}

}  // namespace
