// A program run on a pseudo-terminal, driven as an operator would: wait until the screen
// shows a text, then type a line. Everything the program writes (standard output and
// standard error, both on the terminal) and the terminal's echo of the typed keys is
// gathered in `screen()`, with the terminal's line ends (CR LF).
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace horo_test {

class TerminalSession {
public:
    // Starts `program` in `dir` with HORO_PRINTER=printer.prn there.
    TerminalSession(const std::string& program, const std::string& dir) {
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(126);
            ::setenv("HORO_PRINTER", "printer.prn", 1);
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~TerminalSession() {
        if (pid_ > 0 && status_ == kRunning) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0; }

    // Waits until `text` appears on the screen after what earlier waits consumed; false
    // after 10 seconds or when the program has ended without showing it.
    bool wait_for(const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const std::size_t at = screen_.find(text, seen_);
            if (at != std::string::npos) {
                seen_ = at + text.size();
                return true;
            }
            if (std::chrono::steady_clock::now() > end || !read_some(100)) return false;
        }
    }
    // Types `keys` (a line ends with "\r", the Enter key).
    void type(const std::string& keys) { (void)!::write(master_, keys.data(), keys.size()); }

    // Reads until the program ends; its exit status (-1 for a signal or a timeout).
    int finish() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end && read_some(100)) {
        }
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) != pid_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &raw, 0);
        }
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }
    const std::string& screen() const { return screen_; }

private:
    // False at the end of the output (the terminal reports EIO once the program is gone).
    bool read_some(int timeout_ms) {
        struct pollfd p {master_, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeout_ms);
        if (ready <= 0) return ready == 0;
        char chunk[4096];
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n <= 0) return false;
        screen_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    static constexpr int kRunning = -2;
    pid_t pid_ = -1;
    int master_ = -1;
    int status_ = kRunning;
    std::string screen_;
    std::size_t seen_ = 0;
};

}  // namespace horo_test
