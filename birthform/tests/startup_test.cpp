// The real birthform refusing to start, in a real terminal (tmux) and without one: what it
// cannot draw on, the files it cannot use, where it looks for the city file; and its
// command line.
#include "tmux_terminal.h"

namespace {

using namespace birthform_test;

// Nothing of the form may have been drawn, and no SCREEN.DAT made.
void expect_nothing_drawn(const std::string& shown, const fs::path& dir) {
    // The two texts stand for the two stages of a run: the first line of the city list, taken from
    // the OUTFLE that SetUp copies in, and the heading of the form that follows it.
    EXPECT_EQ(shown.find("!01 AGRA"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("HOROSCOPE DATA ENTRY SCREEN"), std::string::npos) << shown;
    // Asks for a regular file rather than for any entry, because one caller puts a directory or a
    // FIFO under this name itself and expects it to stay.
    EXPECT_FALSE(fs::is_regular_file(dir / "SCREEN.DAT"));
}

// An installation under a prefix: the program in prefix/bin, its city file (unless told
// otherwise) in prefix/share/horosuite.
struct Installation {
    // Both paths are set even when with_cities is false; then the cities path names a file that
    // does not exist. The program is copied, not linked, so that its own location lies inside the
    // prefix.
    explicit Installation(const fs::path& prefix, bool with_cities = true)
        : program(prefix / "bin" / "birthform"), cities(prefix / "share" / "horosuite" / "OUTFLE") {
        fs::create_directories(program.parent_path());
        fs::copy_file(BIRTHFORM_PROGRAM, program);
        // Replaces the mode of the copy, so the owner can run it whatever mode the source had.
        fs::permissions(program, fs::perms::owner_all);
        if (!with_cities) return;
        fs::create_directories(cities.parent_path());
        // A whole record of 29 characters: 2 for the code, 15 for the padded name, 12 for the
        // coordinates. The name HOMETOWN shows on the screen that this file was read and not the
        // OUTFLE from SetUp, whose city 01 is AGRA.
        std::ofstream(cities) << "01HOMETOWN       01000N07000E\n";
    }
    fs::path program;
    fs::path cities;
};

TEST_F(TerminalTest, WhatCannotBeDrawnOnIsRefusedBeforeDrawing) {
    struct Case {
        int lines;
        const char* environment;  // before the program on its command line
        const char* message;
    };
    const Case cases[] = {
        {24, "", "birthform: needs at least 25 lines x 80 columns; this terminal has 24 x 80"},
        {25, "TERM=dumb ",
         "birthform: the terminal type \"dumb\" cannot place the cursor: its terminfo entry has "
         "no cup (cursor_address)"},
        {25, "TERM=no-such-terminal ",
         "birthform: the terminal type \"no-such-terminal\" has no terminfo entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case needs a new directory and tmux server. With the old ones, exit_status() would
        // find the status file of the case before and return at once, and the session name main
        // would be taken. The fixture's own TearDown clears up after the last case.
        TearDown();
        SetUp();
        // The environment text stays unquoted so that the shell reads it as an assignment before
        // the command, as in TERM=dumb '/path/birthform'.
        start(80, c.lines, std::string(c.environment) + quote(BIRTHFORM_PROGRAM));
        EXPECT_EQ(exit_status(), 2);
        // The longer messages wrap at column 80, and a plain capture would have a line break
        // inside them. Polling is needed because the status file can appear before tmux has drawn
        // the last output.
        EXPECT_TRUE(poll([&] { return joined_screen().find(c.message) != std::string::npos; }))
            << joined_screen();
        expect_nothing_drawn(screen(), dir_);
    }
}

TEST_F(TerminalTest, ScreenDatThatIsNoRegularFileIsRefusedBeforeDrawing) {
    struct Case {
        bool fifo;  // else a directory
        const char* message;
    };
    for (const Case& c : {Case{false, "birthform: cannot open SCREEN.DAT: Is a directory"},
                          Case{true, "birthform: not a regular file: SCREEN.DAT"}}) {
        SCOPED_TRACE(c.message);
        TearDown();
        SetUp();
        if (c.fifo)
            ASSERT_EQ(mkfifo((dir_ / "SCREEN.DAT").c_str(), 0644), 0);
        else
            fs::create_directory(dir_ / "SCREEN.DAT");
        start();
        EXPECT_EQ(exit_status(), 2);  // a FIFO without a reader must not hold the program
        EXPECT_TRUE(wait_for(c.message)) << screen();
        expect_nothing_drawn(screen(), dir_);
        // The refusal must leave the FIFO in place. For the directory this only shows that no FIFO
        // took its name.
        EXPECT_EQ(fs::is_fifo(dir_ / "SCREEN.DAT"), c.fifo);
    }
}

TEST_F(TerminalTest, MissingCityFileSaysWhereOneIs) {
    struct Case {
        const char* environment;
        bool outfle_here;
        const char* message;
    };
    // In the first case a good OUTFLE is present and still not used: a variable that names a
    // missing file is an error, with no falling back. The second message is matched only up to
    // "nor ", since the path after it depends on the temporary directory.
    const Case cases[] = {
        {"BIRTHFORM_CITIES=nowhere ", true,
         "birthform: cannot open the city file nowhere (named by BIRTHFORM_CITIES): No such file "
         "or directory; the shipped city file is data/OUTFLE, named by "
         "BIRTHFORM_CITIES=data/OUTFLE or copied here"},
        {"env -u BIRTHFORM_CITIES ", false,
         "birthform: no city file: BIRTHFORM_CITIES is not set and there is no OUTFLE in the "
         "current directory nor "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        TearDown();
        SetUp();
        if (!c.outfle_here) fs::remove(dir_ / "OUTFLE");
        // A copy of the program with no city file installed beside it.
        const Installation lone(dir_ / "lone", false);
        start(80, 25, c.environment + quote(lone.program.string()));
        EXPECT_EQ(exit_status(), 2);
        EXPECT_TRUE(poll([&] { return joined_screen().find(c.message) != std::string::npos; }))
            << joined_screen();
        EXPECT_NE(joined_screen().find("data/OUTFLE"), std::string::npos);
        expect_nothing_drawn(screen(), dir_);
    }
}

TEST_F(TerminalTest, HelpAndVersionInATerminal) {
    struct Case {
        const char* option;
        const char* shown;
    };
    for (const Case& c : {Case{"--help", "usage: birthform [--help | --version]"},
                          Case{"--version", "birthform " SUITE_VERSION}}) {
        SCOPED_TRACE(c.option);
        TearDown();
        SetUp();
        start(80, 25, quote(BIRTHFORM_PROGRAM) + " " + c.option);
        EXPECT_EQ(exit_status(), 0) << screen();
        EXPECT_TRUE(wait_for(c.shown)) << screen();
        expect_nothing_drawn(screen(), dir_);
    }
}

TEST_F(TerminalTest, BadCityFileIsReportedWithItsLine) {
    std::ofstream(dir_ / "OUTFLE", std::ios::app) << "51SOMEWHERE      2500N07500E\n";
    start();
    EXPECT_EQ(exit_status(), 2);
    EXPECT_TRUE(poll([&] {
        return joined_screen().find(
                   "birthform: city file OUTFLE, line 51: a city record has 29 "
                   "characters, this line has 28") != std::string::npos;
    })) << joined_screen();
    EXPECT_FALSE(fs::exists(dir_ / "SCREEN.DAT"));
}

TEST_F(TerminalTest, InstalledCityFileIsReadWithoutOneHere) {
    const Installation installed(dir_ / "prefix");
    fs::remove(dir_ / "OUTFLE");
    start(80, 25, "env -u BIRTHFORM_CITIES " + quote(installed.program.string()));
    ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
    // The list starts after 42 blanks. Comparing the whole line also shows that no second column
    // of cities follows, as it would with the shipped file.
    EXPECT_EQ(line(screen(), 1), "                                          !01 HOMETOWN");
    key("Escape");
    EXPECT_EQ(exit_status(), 1);
}

// Runs the program without a terminal; its status, standard output and standard error.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};
// The command goes in unquoted, so it may carry variable assignments and several arguments. Output
// is read through a pipe and input is /dev/null, so neither is a terminal. Standard error takes a
// detour through a file, because shell() returns standard output only; the file is removed so that
// the directory keeps just what the program left.
Ran run_program(const fs::path& dir, const std::string& command) {
    Ran r;
    const fs::path err = dir / "stderr.txt";
    r.out = shell(
        "cd " + quote(dir.string()) + " && " + command + " </dev/null 2>" + quote(err.string()),
        &r.status);
    r.err = read_file(err);
    fs::remove(err);
    return r;
}

struct ScratchDir {
    ScratchDir() {
        std::string templ = (fs::temp_directory_path() / "birthform-run-XXXXXX").string();
        // ASSERT macros return from the function and cannot be used in a constructor, hence the
        // abort.
        if (mkdtemp(templ.data()) == nullptr) std::abort();
        path = templ;
    }
    ~ScratchDir() { fs::remove_all(path); }
    fs::path path;
};

// A plain TEST without the fixture, so it also runs where tmux is not installed.
TEST(Program, RefusesToStartWithoutATerminal) {
    const ScratchDir dir;
    const Ran r = run_program(dir.path, quote(BIRTHFORM_PROGRAM));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "birthform: needs a terminal: standard input and output must be a terminal\n");
    EXPECT_FALSE(fs::exists(dir.path / "SCREEN.DAT"));
}

TEST(Program, CommandLine) {
    const ScratchDir dir;
    const std::string usage_start = "usage: birthform [--help | --version]\n";
    struct Case {
        const char* arguments;
        int status;
        std::string out_start;  // standard output begins with it (all of it for --version)
        std::string err_start;
    };
    const Case cases[] = {
        {"--help", 0, usage_start, ""},
        {"--version", 0, "birthform " SUITE_VERSION "\n", ""},
        {"-x", 2, "", "birthform: unknown option '-x'\n\n" + usage_start},
        {"--help --version", 2, "", "birthform: unknown option '--help'\n\n" + usage_start},
        {"--HELP", 2, "", "birthform: unknown option '--HELP'\n\n" + usage_start},
        {"SCREEN.DAT", 2, "", "birthform: unexpected argument 'SCREEN.DAT'\n\n" + usage_start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Ran r = run_program(dir.path, quote(BIRTHFORM_PROGRAM) + " " + c.arguments);
        EXPECT_EQ(r.status, c.status);
        // Compares a prefix only; an empty out_start matches any output, which is why failing
        // cases are checked for empty output further down.
        EXPECT_EQ(r.out.substr(0, c.out_start.size()), c.out_start) << r.out;
        if (c.err_start.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.err.substr(0, c.err_start.size()), c.err_start) << r.err;
        }
        if (std::string(c.arguments) == "--version") {
            EXPECT_EQ(r.out, c.out_start);  // the version alone
        }
        if (c.status != 0) {
            EXPECT_EQ(r.out, "");
        }
        EXPECT_FALSE(fs::exists(dir.path / "SCREEN.DAT"));
    }
}

// The order of the look-up, as --help reports the file it would read.
TEST(Program, CityFileIsLookedForInOrder) {
    const ScratchDir dir;
    const Installation installed(dir.path / "prefix");
    const Installation lone(dir.path / "lone", false);
    const fs::path here = dir.path / "here";
    fs::create_directories(here);
    // The link lies outside the prefix, with no share directory to match it, so the city file is
    // found only if the link is followed to the real program.
    fs::create_symlink(installed.program, dir.path / "linked-birthform");
    struct Case {
        const char* what;
        std::string program;
        std::string environment;
        bool outfle_here;
        std::string now;
    };
    // Clears a value that the environment of the test run itself may hold.
    const std::string unset = "env -u BIRTHFORM_CITIES ";
    // The first three cases take away one source at a time, so each shows which comes next. The
    // file some/file does not exist: --help reports the choice without needing to read it.
    const Case cases[] = {
        {"the variable first", installed.program, "BIRTHFORM_CITIES=some/file ", true, "some/file"},
        {"then OUTFLE here", installed.program, unset, true, "OUTFLE"},
        {"then the installed copy", installed.program, unset, false, installed.cities.string()},
        {"an empty variable counts as unset", installed.program, "BIRTHFORM_CITIES= ", false,
         installed.cities.string()},
        {"through a link to the program", (dir.path / "linked-birthform").string(), unset, false,
         installed.cities.string()},
        {"the build tree's copy, laid out as installed", BIRTHFORM_PROGRAM, unset, false,
         (fs::canonical(BIRTHFORM_PROGRAM).parent_path().parent_path() / "share" / "horosuite" /
          "OUTFLE")
             .string()},
        {"none at all", lone.program, unset, false, "none of them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty file will do, as only its presence matters here. Every case sets or removes it
        // anew, so the order of the cases has no effect.
        if (c.outfle_here)
            std::ofstream(here / "OUTFLE") << "";
        else
            fs::remove(here / "OUTFLE");
        const Ran r = run_program(here, c.environment + quote(c.program) + " --help");
        EXPECT_EQ(r.status, 0) << r.err;
        // The line ends on both sides make this a match of the whole line; without them "OUTFLE"
        // would also match the start of a longer name.
        EXPECT_NE(r.out.find("\nNow: " + c.now + "\n"), std::string::npos) << r.out;
    }
}

}  // namespace
