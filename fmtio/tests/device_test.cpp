// The devices end to end: the probe program run on real streams and files.
#include "tests/files.h"
#include "tests/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using suite_test::read_file;
using suite_test::write_file;
using suite_test::TempDir;

struct ProbeRun {
    int status = -1;  // exit status
    std::string out, err;
};

// Runs the probe in `dir` with `input` on its standard input. `printer` sets HORO_PRINTER
// (nullptr: unset).
ProbeRun probe(const TempDir& dir, const std::string& args, const std::string& input, const char* printer = nullptr) {
    write_file(dir.file(".stdin"), input);
    std::string cmd = "cd '" + dir.path().string() + "' && env -u HORO_PRINTER ";
    if (printer != nullptr) cmd += "HORO_PRINTER='" + std::string(printer) + "' ";
    cmd += "'" FMTIO_PROBE "' " + args + " < .stdin > .stdout 2> .stderr";
    int st = std::system(cmd.c_str());
    ProbeRun r;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = read_file(dir.file(".stdout"));
    r.err = read_file(dir.file(".stderr"));
    return r;
}

// What one unit of the carriage scenario prints, as a line printer renders it.
const std::string kCarriage =
    "FIRST"
    "\n\nAFTER A BLANK LINE"  // '0': one blank line first
    "\n\fNEW PAGE"            // '1': form feed
    "\r____"                  // '+': overprint
    "\n"                      // the empty record of the leading slash
    "\nPLANETS UNDER RETROGRESSION : KUJA;BUDH;GURU;SANI;URAN;"
    "\n"                      // the record ended by the slash, empty
    "\nSUKR;"                 // not a carriage-control character: printed whole
    "\n"                      // "()"
    "\n"                      // "(1X)"
    "\nFIRST";

TEST(Devices, CarriageControlOnConsoleAndDefaultPrinterFile) {
    TempDir dir;
    write_file(dir.file("LPT1.PRN"), "an earlier listing that must go\n");
    ProbeRun r = probe(dir, "carriage", "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kCarriage + "\n");
    EXPECT_EQ(read_file(dir.file("LPT1.PRN")), kCarriage + "\n");  // created afresh
    EXPECT_EQ(r.err, "");
}

TEST(Devices, PrinterPathFromEnvironment) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("spool"));
    ProbeRun r = probe(dir, "carriage", "", "spool/sheet.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir.file("spool/sheet.txt")), kCarriage + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("LPT1.PRN")));

    // "-": the printer shares standard output with the console, one stream of lines
    r = probe(dir, "carriage", "", "-");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kCarriage + "\n" + kCarriage + "\n");

    // a printer that cannot be connected stops the program with a report, and a line that
    // names the file and the reason
    r = probe(dir, "carriage", "", "no/such/dir/sheet.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "? Error: Unit 7, File LPT1 - Device offline Error Code 5, Status 2 Line 0\n"
              "? LPT1 is no/such/dir/sheet.txt (HORO_PRINTER): cannot create it: No such file or "
              "directory\n");
}

TEST(Devices, DialogueEndsAtEndOfInputAtTheFirstPrompt) {
    TempDir dir;
    // console input accepts LF and CR LF; a last line without LF still counts
    ProbeRun r = probe(dir, "dialogue", "RAMA KRISHNA\n 12\r\nSITA\r\n  7");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "NAME( 24 CHARACTERS MAXIMUM)\nNUMBER\nNAME( 24 CHARACTERS MAXIMUM)\nNUMBER\n"
              "NAME( 24 CHARACTERS MAXIMUM)\n");
    EXPECT_EQ(read_file(dir.file("LPT1.PRN")),
              "RAMA KRISHNA               12\n"
              "SITA                        7\n");
    EXPECT_EQ(r.err, "");
}

TEST(Devices, ErrorStopsReportOnStandardError) {
    struct Case {
        std::string input;
        std::string report;
    };
    const Case cases[] = {
        {"RAMA\n1X2\n", "? Error: Unit 5, File CON - Data format Error Code 14, Status 0 Line 2\n"},
        {"RAMA\n", "? Error: Unit 5, File CON - End of file Error Code -1, Status 0 Line 2\n"},
        {"RAMA\n 40\nSITA\n+-1\n", "? Error: Unit 5, File CON - Data format Error Code 14, Status 0 Line 4\n"},
        {"RAMA\n" + std::string(2000, '1') + "\n",
         "? Error: Unit 5, File CON - Line too long Error Code 15, Status 0 Line 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        TempDir dir;
        ProbeRun r = probe(dir, "dialogue", c.input);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.report);
        // the prompts before the stop are all out, and the printer keeps what was printed
        EXPECT_EQ(r.out.rfind("NUMBER\n"), r.out.size() - 7);
    }
    TempDir dir;
    ProbeRun r = probe(dir, "dialogue", "RAMA\n 40\nSITA\n+-1\n");
    EXPECT_EQ(read_file(dir.file("LPT1.PRN")), "RAMA                       40\n");
}

// The prompt reaches the screen before the program waits for the keyboard.
TEST(Devices, PromptIsFlushedBeforeTheConsoleIsRead) {
    TempDir dir;
    int to_child[2], from_child[2];
    ASSERT_EQ(::pipe(to_child), 0);
    ASSERT_EQ(::pipe(from_child), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(to_child[0], 0);
        ::dup2(from_child[1], 1);
        ::close(to_child[1]);
        ::close(from_child[0]);
        if (::chdir(dir.path().c_str()) != 0) ::_exit(99);
        ::unsetenv("HORO_PRINTER");
        ::execl(FMTIO_PROBE, FMTIO_PROBE, "dialogue", static_cast<char*>(nullptr));
        ::_exit(98);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    auto read_until = [&](const std::string& want) {
        std::string got;
        while (got.find(want) == std::string::npos) {
            pollfd p{from_child[0], POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) break;  // the child is blocked and showed nothing
            char buf[256];
            ssize_t k = ::read(from_child[0], buf, sizeof buf);
            if (k <= 0) break;
            got.append(buf, static_cast<std::size_t>(k));
        }
        return got;
    };
    EXPECT_NE(read_until("MAXIMUM)").find("NAME( 24 CHARACTERS MAXIMUM)"), std::string::npos);
    ASSERT_EQ(::write(to_child[1], "RAMA\n", 5), 5);
    EXPECT_NE(read_until("NUMBER").find("NUMBER"), std::string::npos);
    ASSERT_EQ(::write(to_child[1], "  1\n", 4), 4);
    ::close(to_child[1]);
    read_until("never");
    int st = 0;
    ::waitpid(pid, &st, 0);
    ::close(from_child[0]);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
}

// Input from a file needs no prompt flushed before it is read, but a console and a printer
// on one stream still keep the order of their lines.
TEST(Devices, ConsoleAndPrinterOnOneStreamKeepTheirOrder) {
    TempDir dir;
    write_file(dir.file(".stdin"), "RAMA\n12\nSITA\n7\n");
    const std::string cmd = "cd '" + dir.path().string() + "' && HORO_PRINTER=/dev/stdout '" FMTIO_PROBE
                            "' dialogue < .stdin 2> .stderr | cat > .stdout";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << read_file(dir.file(".stderr"));
    const std::string ask = "NAME( 24 CHARACTERS MAXIMUM)\nNUMBER";
    EXPECT_EQ(read_file(dir.file(".stdout")), ask + "RAMA" + std::string(20, ' ') + "   12\n" + ask + "\nSITA" +
                                              std::string(20, ' ') + "    7\nNAME( 24 CHARACTERS MAXIMUM)\n\n");
}

TEST(Devices, DiskFilesEndRecordsWithCrLfAndReadLfOrCrLf) {
    TempDir dir;
    write_file(dir.file("IN.DAT"), "LINE ONE\r\nLINE TWO\n\r\nA LINE LONGER THAN TWENTY-FOUR\nLAST\x1a");
    ProbeRun r = probe(dir, "copy IN.DAT OUT.DAT", "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir.file("OUT.DAT")),
              "LINE ONE                \r\n"
              "LINE TWO                \r\n"
              "                        \r\n"
              "A LINE LONGER THAN TWENT\r\n"
              "LAST\x1a                   \r\n");
    // a DOS end-of-file mark alone at the end is no record
    write_file(dir.file("IN.DAT"), "ONLY\r\n\x1a");
    r = probe(dir, "copy IN.DAT OUT.DAT", "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir.file("OUT.DAT")), "ONLY                    \r\n");

    r = probe(dir, "copy MISSING.DAT OUT.DAT", "");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "? Error: Unit 1, File MISSING.DAT - File not found Error Code 10, Status " +
                         std::to_string(ENOENT) + " Line 0\n");
    EXPECT_EQ(read_file(dir.file("OUT.DAT")), "ONLY                    \r\n");  // untouched
}

TEST(Devices, ErrorStopLeavesTheEarlierFileIntact) {
    TempDir dir;
    write_file(dir.file("XYZ2.DAT"), "OLD\r\n");
    ProbeRun r = probe(dir, "stop XYZ2.DAT", "ABC\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "? Error: Unit 5, File CON - Data format Error Code 14, Status 0 Line 1\n");
    EXPECT_EQ(read_file(dir.file("XYZ2.DAT")), "OLD\r\n");
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(e.path().extension(), ".tmp") << "temporary file left behind: " << e.path();

    // the normal end commits it
    r = probe(dir, "stop XYZ2.DAT", " 12\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir.file("XYZ2.DAT")), " NEW CONTENT  0\r\n NEW CONTENT  1\r\n NEW CONTENT  2\r\n");
}

}  // namespace
