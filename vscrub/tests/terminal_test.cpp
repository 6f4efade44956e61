// vscrub on a real terminal: a pseudo-terminal for the keys, and tmux for what the screen
// shows at the end (its own pane and scroll-back, read with capture-pane).
#include <pty.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "vscrub/tests/harness.h"

namespace {

using namespace vscrub_test;

// On a terminal: keys without Enter, and the bell for keys that are no answer.
TEST_F(Vscrub, TerminalKeysNeedNoEnterAndOtherKeysRing) {
    const bytes clean = program_bytes(5000, 19);
    write_bytes(at("t/P.COM"), test_virus::infect(clean));
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0)
        GTEST_SKIP() << "no pseudo-terminal here (" << std::strerror(errno)
                     << "); raw keys are untested";
    if (pid == 0) {
        if (::chdir(root.c_str()) != 0) ::_exit(126);
        ::setenv("TERM", "xterm", 1);
        ::setenv("TEMP", (root.string() + "/").c_str(), 1);
        ::execl(VSCRUB_PROGRAM, VSCRUB_PROGRAM, "t", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string output;
    // Waits until the output holds `what` `times` times. Between two keys the terminal is back
    // in its own mode, so keys typed then are echoed by it before the program reads them.
    const auto read_until = [&](const std::string& what, std::size_t times = 1) {
        char chunk[4096];
        while (count_of(output, what) < times) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) return false;
            const ssize_t n = ::read(master, chunk, sizeof chunk);
            if (n <= 0) return false;
            output.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    };
    ASSERT_TRUE(read_until("(A)ll ")) << output;
    (void)!::write(master, "x", 1);  // no answer: a bell, no echo of it
    ASSERT_TRUE(read_until("\a")) << output;
    (void)!::write(master, "\x1b[A", 3);  // a cursor key is one key, not "A" for all
    ASSERT_TRUE(read_until("\a", 2)) << output;
    (void)!::write(master, "y", 1);  // accepted at once, no Enter
    EXPECT_TRUE(read_until("Virus removed")) << output;
    read_until("\x04never");  // to the end of the output
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(count_of(output, "(A)ll "), 1u);
    EXPECT_TRUE(read_bytes(at("t/P.COM")) == clean);
    EXPECT_NE(output.find("\x1b[?25h"), std::string::npos);  // the cursor shown again
}

// A name's controls do not reach the terminal either.
TEST_F(Vscrub, TerminalGetsNamesEscaped) {
    write_bytes(at("t/\x1b[2J\x1b]0;owned\a.COM"), test_virus::infect(program_bytes(5000, 20)));
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) GTEST_SKIP() << "no pseudo-terminal here (" << std::strerror(errno) << ")";
    if (pid == 0) {
        if (::chdir(root.c_str()) != 0) ::_exit(126);
        ::setenv("TERM", "xterm", 1);
        ::execl(VSCRUB_PROGRAM, VSCRUB_PROGRAM, "-n", "t", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string output;
    char chunk[4096];
    for (ssize_t n; (n = ::read(master, chunk, sizeof chunk)) > 0;)
        output.append(chunk, static_cast<std::size_t>(n));
    ::close(master);
    ::waitpid(pid, nullptr, 0);
    EXPECT_NE(output.find("t/\\033[2J\\033]0;owned\\a.COM ... Infected"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(output.find("\x1b]0;"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// The closing screen, in tmux: 30 repaired files, and every "Virus removed" line must still be
// readable in the pane or its scroll-back when the program has ended, on a terminal of the
// DOS screen's 25 lines and on a taller one (where fixed rows fall inside the log).

std::string quote(const std::string& s) {
    std::string out = "'";
    for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string shell(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    const int raw = ::pclose(p);
    if (status != nullptr) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

TEST_F(Vscrub, ClosingScreenLeavesEveryRepairedFileReadable) {
    int status = 0;
    shell("command -v tmux >/dev/null 2>&1", &status);
    if (status != 0) GTEST_SKIP() << "tmux is not installed; the closing screen is not checked";
    constexpr int files = 30;
    const bytes clean = program_bytes(5000, 21);
    char name[32];
    for (int i = 1; i <= files; ++i) {
        std::snprintf(name, sizeof name, "t/P%02d.COM", i);
        write_bytes(at(name), test_virus::infect(clean));
    }
    for (const int lines : {25, 60}) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        for (int i = 1; i <= files; ++i) {
            std::snprintf(name, sizeof name, "t/P%02d.COM", i);
            write_bytes(at(name), test_virus::infect(clean));
        }
        fs::remove(at("status"));
        const std::string socket =
            "vscrub-test-" + std::to_string(::getpid()) + "-" + root.filename().string();
        const std::string tmux = "env -u TMUX tmux -L " + socket + " -f /dev/null ";
        // Some lines of the user's own first, as a shell would have left them.
        const std::string command =
            "cd " + quote(root.string()) + " && seq 1 12 && TEMP=" + quote(root.string() + "/") +
            " " + quote(VSCRUB_PROGRAM) +
            " t; echo $? > status.tmp; mv status.tmp status; exec sleep 600";
        shell(tmux + "new-session -d -s main -x 80 -y " + std::to_string(lines) + " " +
                  quote(command),
              &status);
        ASSERT_EQ(status, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (shell(tmux + "capture-pane -p -t main").find("(N)o, (A)ll") == std::string::npos &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        shell(tmux + "send-keys -t main a");
        while (!fs::exists(at("status")) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // tmux reads the last output
        const std::string screen = shell(tmux + "capture-pane -p -J -S - -E - -t main");
        shell(tmux + "kill-server");
        ASSERT_TRUE(fs::exists(at("status"))) << screen;
        for (int i = 1; i <= files; ++i) {
            std::snprintf(name, sizeof name, "t/P%02d.COM", i);
            SCOPED_TRACE(name);
            const std::size_t at_line = screen.find(std::string("\n") + name);
            ASSERT_NE(at_line, std::string::npos) << screen;
            const std::string line =
                screen.substr(at_line + 1, screen.find('\n', at_line + 1) - at_line - 1);
            EXPECT_NE(line.find(" ... Virus removed"), std::string::npos) << line;
            EXPECT_TRUE(read_bytes(at(name)) == clean);
        }
        // The user's lines above are there too, and the statistics follow the log.
        EXPECT_NE(screen.find("\n11\n12\n"), std::string::npos) << screen;
        EXPECT_GT(screen.find("File(s)     : 30"), screen.rfind("Virus removed")) << screen;
    }
}

}  // namespace
