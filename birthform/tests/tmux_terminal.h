// The real birthform in a real terminal: a detached tmux session of 80 x 25 on a private
// server, keys sent with send-keys, the screen read with capture-pane. Each test runs in its
// own temporary directory holding OUTFLE; the shell around the program writes its exit
// status and the terminal modes after it ended, then keeps the pane open (a dead pane's
// cursor is tmux's, not the program's). Skipped when tmux is not installed.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace birthform_test {

namespace fs = std::filesystem;

// Long enough for a slow machine under the sanitizers; polling ends as soon as it can.
constexpr auto kWaitLimit = std::chrono::seconds(20);
constexpr auto kPollStep = std::chrono::milliseconds(20);

inline std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a shell command; returns its standard output, and its exit status in *status.
inline std::string shell(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int st = pclose(p);
    if (status != nullptr) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool tmux_available() {
    int status = 0;
    shell("command -v tmux >/dev/null 2>&1", &status);
    return status == 0;
}

class TerminalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmux_available())
            GTEST_SKIP() << "tmux is not installed; the terminal tests are skipped";
        std::string templ = (fs::temp_directory_path() / "birthform-tty-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        socket_ = "birthform-test-" + std::to_string(getpid()) + "-" + dir_.filename().string();
        fs::copy_file(SHIPPED_CITY_FILE, dir_ / "OUTFLE");
        std::ofstream(dir_ / "tmux.conf") << "set -g status off\n"

                                             "set -g default-terminal screen\n"
                                             "set -g default-size 80x25\n";
    }

    void TearDown() override {
        if (!socket_.empty()) tmux("kill-server");
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    std::string tmux(const std::string& args, int* status = nullptr) {
        return shell("env -u TMUX tmux -L " + socket_ + " -f " +
                         quote((dir_ / "tmux.conf").string()) + " " + args + " 2>&1",
                     status);
    }

    // Starts the program (the shell command `program`, the program by default) in a terminal
    // of the given size; the status and the terminal modes are written when it ends.
    void start(int columns = 80, int lines = 25, const std::string& program = "") {
        const std::string run = program.empty() ? quote(BIRTHFORM_PROGRAM) : program;
        const std::string command =
            "cd " + quote(dir_.string()) + " || exit; " + run +
            "; echo $? > status.tmp; stty -a > stty.txt; mv status.tmp status; exec sleep 600";
        int status = 0;
        const std::string out = tmux("new-session -d -s main -x " + std::to_string(columns) +
                                         " -y " + std::to_string(lines) + " " + quote(command),
                                     &status);
        ASSERT_EQ(status, 0) << out;
    }

    void keys(const std::string& literal) { tmux("send-keys -t main -l " + quote(literal)); }
    void key(const std::string& names) { tmux("send-keys -t main " + names); }
    std::string screen() { return tmux("capture-pane -p -t main"); }
    // The screen with lines that wrapped at the right edge joined again.
    std::string joined_screen() { return tmux("capture-pane -p -J -t main"); }

    // Polls the screen until it shows the text (true) or the wait runs out (false).
    bool wait_for(const std::string& text) {
        return poll([&] { return screen().find(text) != std::string::npos; });
    }
    bool poll(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + kWaitLimit;
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(kPollStep);
        }
        return done();
    }

    // Waits for the program to end; its exit status (-1 if it did not end).
    int exit_status() {
        if (!poll([&] { return fs::exists(dir_ / "status"); })) return -1;
        return std::stoi(read_file(dir_ / "status"));
    }

    // The terminal modes after the program: canonical input, echo and signals back on.
    void expect_terminal_restored() {
        std::istringstream modes(read_file(dir_ / "stty.txt"));
        std::vector<std::string> words;
        for (std::string w; modes >> w;)
            words.push_back(w.back() == ';' ? w.substr(0, w.size() - 1) : w);
        for (const char* flag : {"icanon", "echo", "isig", "icrnl"}) {
            EXPECT_NE(std::find(words.begin(), words.end(), flag), words.end()) << flag;
        }
        // tmux may still be reading the program's last output when the shell has finished.
        const auto flags = [&] {
            return tmux("display -p -t main '#{alternate_on} #{cursor_flag}'");
        };
        EXPECT_TRUE(poll([&] { return flags() == "0 1\n"; }))
            << "alternate screen, cursor shown: " << flags();
    }

    // Line n (1-based) of a screen capture.
    static std::string line(const std::string& capture, int n) {
        std::istringstream in(capture);
        std::string s;
        for (int i = 0; i < n; ++i) std::getline(in, s);
        return s;
    }

    fs::path dir_;
    std::string socket_;
};

}  // namespace birthform_test
