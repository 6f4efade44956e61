// The real birthform in a real terminal (tmux): whole runs, Esc and Ctrl-C, signals, a
// resize.
#include <cstdlib>
#include <regex>

#include "tmux_terminal.h"

namespace {

using namespace birthform_test;

TEST_F(TerminalTest, WholeRunWritesTheRecordAfterEarlierOnes) {
    const std::string earlier = std::string(85, 'E') + "\n";
    std::ofstream(dir_ / "SCREEN.DAT", std::ios::binary) << earlier;
    start();
    ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
    const std::string list = screen();
    EXPECT_EQ(line(list, 1),
              "                                          !01 AGRA           25 MADURAI");
    EXPECT_EQ(line(list, 24).substr(42), "!24 LUCKNOW        48 VARANASI");

    keys("5");
    key("Enter");
    ASSERT_TRUE(wait_for("HOROSCOPE DATA ENTRY SCREEN")) << screen();
    // Backspace as DEL and as BS, Shift-Tab back to the name, LF as Enter.
    keys("RAMAXY");
    key("BSpace C-h");
    key("Tab");
    keys("15");
    key("Tab");
    keys("8");
    key("Tab");
    keys("1947");
    key("Tab");
    keys("5");
    key("Tab");
    keys("29");
    key("Tab");
    keys("1");
    key("BTab BTab BTab BTab BTab BTab End");  // End keeps the name and types after it
    keys(" KRISHNA");
    ASSERT_TRUE(wait_for("Name:          RAMA KRISHNA")) << screen();
    const std::string form = screen();
    EXPECT_EQ(line(form, 7).substr(0, 28), "   Place of birth:BANGALORE ");
    EXPECT_EQ(line(form, 9).substr(0, 40), "   Latitude: 012 58 N Longitude 077 36 E");
    EXPECT_EQ(line(form, 14).substr(0, 36), "                  Day:     15    00 ");
    EXPECT_EQ(line(form, 20).substr(0, 30), "        Type '1'            1 ");
    key("C-j");

    ASSERT_EQ(exit_status(), 0) << screen();
    EXPECT_EQ(read_file(dir_ / "SCREEN.DAT"),
              earlier +
                  "RAMA KRISHNA            BANGALORE               01258N07736E"
                  "1508194705291408194723591\n");
    // The review form is left on the screen.
    EXPECT_TRUE(wait_for("                  Min:     29    59")) << screen();
    EXPECT_NE(screen().find("                 Hour:     05    23"), std::string::npos) << screen();
    expect_terminal_restored();
}

#ifdef HORO_PROGRAM
// The form and the sheets make one pipeline: the record typed here is the person whose
// sheet horo --screen-dat prints.
TEST_F(TerminalTest, TheRecordTypedFeedsHoroScreenDat) {
    start();
    ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
    keys("25");  // MADURAI
    key("Enter");
    ASSERT_TRUE(wait_for("HOROSCOPE DATA ENTRY SCREEN")) << screen();
    keys("MEENAKSHI SUNDARAM");
    for (const char* field : {"26", "1", "1950", "9", "15"}) {
        key("Tab");
        keys(field);
    }
    key("Tab");
    keys("1");
    key("Enter");
    ASSERT_EQ(exit_status(), 0) << screen();
    const std::string command = "cd '" + dir_.string() + "' && HORO_PRINTER=sheets.prn '" +
                                HORO_PROGRAM + "' --screen-dat SCREEN.DAT --options 310" +
                                " > screen.txt 2> errors.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << read_file(dir_ / "errors.txt");
    const std::string sheets = read_file(dir_ / "sheets.prn");
    EXPECT_NE(sheets.find("HOROSCOPE OF MEENAKSHI SUNDARAM"), std::string::npos) << sheets;
    EXPECT_NE(sheets.find("MADURAI"), std::string::npos);
    EXPECT_NE(sheets.find("DATE OF BIRTH : 26- 1-1950"), std::string::npos) << sheets.substr(0, 2000);
    EXPECT_TRUE(std::regex_search(sheets, std::regex(R"(TIME\s+:\s*9:\s*15 HRS)")))
        << sheets.substr(0, 2000);
    EXPECT_NE(sheets.find("SARVASHTAGA VARGA CHART"), std::string::npos);  // the second sheet
    EXPECT_EQ(read_file(dir_ / "errors.txt"), "");
}
#endif

TEST_F(TerminalTest, UnknownCityAndAnEntryAskedAgain) {
    start();
    ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
    keys("99");
    key("Enter");
    ASSERT_TRUE(wait_for("HOROSCOPE DATA ENTRY SCREEN")) << screen();
    for (const char* answer : {"MY VILLAGE", "180", "0", "N", "76", "59", "E"}) {
        keys(answer);
        key("Enter");
    }
    keys("SITA");
    key("Tab");
    keys("1");
    key("Tab");
    keys("3");
    key("Tab");
    keys("1900");
    key("Tab");
    keys("5");
    key("Tab");
    keys("29");
    key("Tab");
    keys("1");
    key("Enter");
    ASSERT_TRUE(wait_for("CORRECT RANGE FOR LAT/LONG IS")) << screen();
    EXPECT_EQ(line(screen(), 24).substr(51), "CORRECT RANGE FOR LAT/LONG IS");
    keys("11");
    key("Enter");
    ASSERT_EQ(exit_status(), 0) << screen();
    EXPECT_EQ(read_file(dir_ / "SCREEN.DAT"),
              "SITA                    MY VILLAGE              01100N07659E"
              "0103190005292802190023591\n");
}

TEST_F(TerminalTest, EscAndCtrlCAbandonWithoutWriting) {
    struct Case {
        const char* key;
        int status;
    };
    for (const Case& c : {Case{"Escape", 1}, Case{"C-c", 130}}) {
        SCOPED_TRACE(c.key);
        TearDown();
        SetUp();
        start();
        ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
        keys("5");
        key("Enter");
        ASSERT_TRUE(wait_for("HOROSCOPE DATA ENTRY SCREEN")) << screen();
        keys("RAMA");
        key(c.key);
        EXPECT_EQ(exit_status(), c.status) << screen();
        EXPECT_FALSE(fs::exists(dir_ / "SCREEN.DAT"));  // created at start, removed again
        expect_terminal_restored();
    }
}

TEST_F(TerminalTest, SignalsRestoreTheTerminal) {
    struct Case {
        int signal;
        int status;  // as the shell reports it
    };
    for (const Case& c : {Case{SIGTERM, 128 + SIGTERM}, Case{SIGSEGV, 128 + SIGSEGV}}) {
        SCOPED_TRACE(c.signal);
        TearDown();
        SetUp();
        std::ofstream(dir_ / "SCREEN.DAT", std::ios::binary) << "KEPT\n";
        // In the background so that the shell can report the pid; the terminal stays its input.
        start(80, 25, quote(BIRTHFORM_PROGRAM) + " </dev/tty & echo $! > pid; wait $!");
        ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
        ASSERT_TRUE(poll([&] { return read_file(dir_ / "pid").find('\n') != std::string::npos; }));
        const pid_t pid = std::stoi(read_file(dir_ / "pid"));
        ASSERT_EQ(kill(pid, c.signal), 0);
        EXPECT_EQ(exit_status(), c.status) << screen();
        EXPECT_EQ(read_file(dir_ / "SCREEN.DAT"), "KEPT\n");
        expect_terminal_restored();
    }
}

TEST_F(TerminalTest, ResizeRedraws) {
    start();
    ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
    // Shrinking cuts the city list off; growing again shows it only if the program redraws.
    tmux("resize-window -t main -x 50 -y 25");
    ASSERT_TRUE(poll([&] { return line(screen(), 1).size() <= 50; }));
    tmux("resize-window -t main -x 80 -y 25");
    ASSERT_TRUE(wait_for("25 MADURAI")) << screen();
    key("Escape");
    EXPECT_EQ(exit_status(), 1);
}

// A name in UTF-8 typed at a UTF-8 terminal, longer than its 24 bytes: it is cut at its
// last whole character and padded with blanks in the record; the screen keeps its columns.
TEST_F(TerminalTest, Utf8NameIsCutAtItsLastWholeCharacter) {
    start(80, 25, "LC_ALL=C.UTF-8 " + quote(BIRTHFORM_PROGRAM));
    ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
    keys("5");
    key("Enter");
    ASSERT_TRUE(wait_for("HOROSCOPE DATA ENTRY SCREEN")) << screen();
    // 8 bytes, then Malayalam "chennai" (18 bytes), then more: the 24 bytes end inside its
    // last character, so the name stops before it and everything after it is refused.
    const std::string chennai =
        "\xe0\xb4\x9a\xe0\xb5\x86\xe0\xb4\xa8\xe0\xb5\x8d\xe0\xb4\xa8\xe0\xb5\x88";
    const std::string typed_name = "J\xc3\xbcrgen " + chennai.substr(0, 15);
    keys("J\xc3\xbcrgen " + chennai + " \xe4\xb8\xad X");
    ASSERT_TRUE(wait_for("Name:          " + typed_name + " ")) << screen();
    EXPECT_TRUE(line(screen(), 5).ends_with(" !05 BANGALORE      29 NAGPUR")) << screen();
    for (const char* answer : {"15", "8", "1947", "5", "29", "1"}) {
        key("Tab");
        keys(answer);
    }
    key("Enter");
    ASSERT_EQ(exit_status(), 0) << screen();
    EXPECT_EQ(read_file(dir_ / "SCREEN.DAT"), typed_name + " " +
                                                  "BANGALORE               01258N07736E"
                                                  "1508194705291408194723591\n");
    EXPECT_TRUE(wait_for("   Name:          " + typed_name + "\n")) << screen();
}

}  // namespace
