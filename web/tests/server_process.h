// The real horo-web started for a test: on a free port (--port 0, the port read from the
// line it prints once it listens), with its own TMPDIR, stopped by SIGTERM at the end.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace web_test {

class ServerProcess {
  public:
    // args: more options for horo-web. Starts and waits for the address line.
    ServerProcess(const std::string& program, const std::vector<std::string>& args,
                  const std::string& tmpdir) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that died
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            ::setenv("TMPDIR", tmpdir.c_str(), 1);
            std::vector<char*> argv = {const_cast<char*>(program.c_str()),
                                       const_cast<char*>("--port"), const_cast<char*>("0")};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
        port_ = read_port();
    }
    ~ServerProcess() {
        if (pid_ > 0 && status_ == -2) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    const std::string& first_line() const { return line_; }

    // SIGTERM, then its exit status (-1 when a signal ended it, or it did not end in time).
    int stop(std::chrono::seconds limit = std::chrono::seconds(30)) {
        ::kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int st = 0;
        while (::waitpid(pid_, &st, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return status_;
    }

  private:
    int read_port() {
        char c;
        while (::read(out_, &c, 1) == 1 && c != '\n') line_ += c;
        const std::string mark = "http://127.0.0.1:";
        const std::size_t at = line_.find(mark);
        return at == std::string::npos ? -1 : std::atoi(line_.c_str() + at + mark.size());
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = -1;
    int status_ = -2;  // -2: still running
    std::string line_;
};

}  // namespace web_test
