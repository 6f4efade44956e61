// The dialogue at a real terminal (a pseudo-terminal): a field that cannot be read is
// asked again with a line naming it and its form, and a stop report that follows a
// prompt starts on a line of its own. (From a file or a pipe: dialogue_test.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "horo/tests/core/terminal_session.h"
#include "tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The prompts as the screen shows them (the leading blank of each record is its carriage
// control).
constexpr const char* kNamePrompt = "NAME( 24 CHARACTERS MAXIMUM)";
constexpr const char* kPlacePrompt = "PLACE OF BIRTH( 16 CHARACTERS MAX)";
constexpr const char* kDatePrompt = "DATE OF BIRTH(DDMMYYYY)";
constexpr const char* kTimePrompt = "OR NAZHI,VINADI,FOLLOWED BY 99 (NNVV99)";
constexpr const char* kPositionPrompt = "LATITUDE&LONGITUDE(DEG & MIN):DDDDMMDDDDMM ";
constexpr const char* kAlignPrompt = "ALIGN THE TOP OF THE PAGE WITH THE PRINT HEAD & PRESS ANY KEY";

TEST(HoroAtATerminal, UnreadableFieldsAreAskedAgain) {
    suite_test::TempDir dir("horo-terminal");
    horo_test::TerminalSession t(HORO_BINARY, dir.path().string());
    ASSERT_TRUE(t.started());
    struct Step {
        const char* prompt;
        const char* typed;
        const char* message;  // after the typed line, or nullptr: the next prompt follows
    };
    const Step steps[] = {
        {kNamePrompt, "RAMA KRISHNA", nullptr},
        {kPlacePrompt, "MADRAS", nullptr},
        {kDatePrompt, "15/08/1947", "horo: date of birth: type 8 digits, DDMMYYYY\r\n"},
        {kDatePrompt, "15081947", nullptr},
        {kTimePrompt, "1O3000000",
         "horo: time of birth: type HHMM00 (IST) or NNVV99 (nazhi, vinadi), then three option "
         "digits\r\n"},
        {kTimePrompt, "103000000", nullptr},
        {kPositionPrompt, "0013O5008017",
         "horo: latitude and longitude: type DDDDMMDDDDMM (minus on the degrees for south or "
         "west)\r\n"},
        {kPositionPrompt, "001305008017", nullptr},
        {kAlignPrompt, "", nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        ASSERT_TRUE(t.wait_for(s.prompt)) << t.screen();
        t.type(std::string(s.typed) + "\r");
        // The echo of the line, then the message on a line of its own.
        const std::string echoed = std::string(s.typed) + "\r\n";
        ASSERT_TRUE(t.wait_for(s.message ? echoed + s.message : echoed)) << t.screen();
    }
    ASSERT_TRUE(t.wait_for(kNamePrompt)) << t.screen();
    t.type("\x04");  // end of input at the name prompt: the normal end
    EXPECT_EQ(t.finish(), 0) << t.screen();
    EXPECT_EQ(t.screen().find("Error"), std::string::npos) << t.screen();

    // The sheet is that of the same person typed without a slip, from a file.
    suite_test::TempDir ref("horo-terminal-ref");
    const std::string cmd = "cd '" + ref.path().string() + "' && HORO_PRINTER=printer.prn '" +
                            HORO_BINARY + "' < '" + HORO_EXAMPLES + "/one_person.txt' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string sheet = read_file(dir.path() / "printer.prn");
    EXPECT_NE(sheet.find("HOROSCOPE OF RAMA KRISHNA"), std::string::npos);
    EXPECT_EQ(sheet, read_file(ref.path() / "printer.prn"));
}

TEST(HoroAtATerminal, StopReportAfterAPromptStartsALineOfItsOwn) {
    // End of input at the place prompt (Ctrl-D): the engine's stop report, status 2, on the
    // line after the prompt, not run on after it.
    suite_test::TempDir dir("horo-terminal");
    horo_test::TerminalSession t(HORO_BINARY, dir.path().string());
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for(kNamePrompt));
    t.type("RAMA KRISHNA\r");
    ASSERT_TRUE(t.wait_for(kPlacePrompt));
    t.type("\x04");
    EXPECT_EQ(t.finish(), 2) << t.screen();
    EXPECT_NE(t.screen().find(std::string(kPlacePrompt) +
                              "\r\n? Error: Unit 1, File CON - End of file"),
              std::string::npos)
        << t.screen();
}

}  // namespace
