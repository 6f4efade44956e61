// Runs a program as a child process without a shell: an argument vector, an environment of
// its own, a working directory, the standard input given whole, standard output and error
// collected, and a time limit after which the child (and its process group) is killed.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace web {

struct ChildRun {
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::vector<std::string> env;   // NAME=value, the whole environment of the child
    std::filesystem::path cwd;      // where it runs
    std::string input;              // written to its standard input, which is then closed
    std::chrono::milliseconds time_limit{10000};
    std::size_t output_limit = 64u << 20;  // standard output and error together, bytes
};

struct ChildResult {
    std::string spawn_error;  // not started: why (then nothing else is set)
    bool timed_out = false;   // killed at the time limit
    bool output_cut = false;  // killed for writing more than output_limit
    int exit_status = -1;     // when it exited
    int signal = 0;           // when a signal ended it
    std::string out;
    std::string err;

    bool exited(int status) const {
        return spawn_error.empty() && signal == 0 && exit_status == status;
    }
    // In words, for a log: "exit status 2", "killed by signal 9", "over the time limit".
    std::string how_it_ended() const;
};

// Thread-safe. The child gets the signal mask emptied and SIGPIPE, SIGTERM, SIGINT, SIGHUP
// back at their defaults (whatever the server has blocked or ignored), a process group of
// its own, and no descriptor of the server but its three standard streams.
ChildResult run_child(const ChildRun& run);

}  // namespace web
