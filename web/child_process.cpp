/*
 * Runs a program with given arguments, environment, directory and input, and collects its two
 * output streams under a time limit and a size limit. run_child makes three pipes, spawn starts
 * the child on them, exchange moves the bytes in a single poll loop, and reap fetches the exit
 * status. One deadline covers all these steps. When exchange or reap gives up, the child's whole
 * process group is killed, and how_it_ended puts the result into words.
 */
#include "web/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace web {

namespace {

using Clock = std::chrono::steady_clock;

// An end at -1 is not open; close_fd restores that value, so closing twice is harmless.
struct Pipe {
    int read = -1;
    int write = -1;
};

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// O_CLOEXEC keeps these descriptors out of programs that other threads may start meanwhile.
bool make_pipe(Pipe& p) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    p.read = fds[0];
    p.write = fds[1];
    return true;
}

// The pointers borrow from v, which must outlive them unchanged; the null at the end is what exec
// needs to find the end of the list.
std::vector<char*> c_strings(const std::vector<std::string>& v) {
    std::vector<char*> out;
    for (const std::string& s : v) out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

// Starts the child on the given pipes; its pid, or -1 with errno's text in *error.
pid_t spawn(const ChildRun& run, const Pipe& in, const Pipe& out, const Pipe& err,
            std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
    posix_spawn_file_actions_addchdir_np(&actions, run.cwd.c_str());
    // File actions run in the order added: closing from 3 upwards must follow the dup2 calls,
    // which still need the pipe ends.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // Ignored signals stay ignored across exec, so these are put back to their default action.
    for (int s : {SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Group 0 makes the child leader of a new group numbered by its own pid, which the kill in
    // run_child relies on.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    std::vector<char*> argv = c_strings(run.argv);
    std::vector<char*> envp = c_strings(run.env);
    pid_t pid = -1;
    // There is no PATH search, and the directory change comes first, so a relative argv[0] is
    // resolved from run.cwd. argv must not be empty.
    const int e = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (e != 0) {
        error = "cannot run " + run.argv[0] + ": " + std::strerror(e);
        return -1;
    }
    return pid;
}

// Moves bytes between the child's pipes until both outputs end or a limit is met.
// Returns false when the child must be killed (result says why).
bool exchange(const ChildRun& run, int& to_child, int& from_out, int& from_err,
              Clock::time_point deadline, ChildResult& result) {
    std::size_t written = 0;
    for (int fd : {to_child, from_out, from_err}) ::fcntl(fd, F_SETFL, O_NONBLOCK);
    // With nothing to send, closing at once gives the child end of file on its input.
    if (run.input.empty()) close_fd(to_child);
    while (from_out >= 0 || from_err >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The assignment sets the flag and the negation turns it into the false to return.
        if (left.count() <= 0) return !(result.timed_out = true);
        // poll skips negative descriptors and reports no events for them, so closed streams can
        // stay in the array.
        pollfd fds[3] = {{to_child, POLLOUT, 0}, {from_out, POLLIN, 0}, {from_err, POLLIN, 0}};
        // The cast above rounds down, so one is added: with 12.7 ms left, poll waits up to 13 ms
        // instead of waking early.
        if (::poll(fds, 3, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR) return false;
        if (to_child >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n =
                ::write(to_child, run.input.data() + written, run.input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == run.input.size()) {
                close_fd(to_child);  // done, or the child stopped reading (EPIPE)
            }
        }
        struct Stream {
            int& fd;
            short revents;
            std::string& text;
        } streams[] = {{from_out, fds[1].revents, result.out},
                       {from_err, fds[2].revents, result.err}};
        for (Stream& s : streams) {
            // A hang-up also counts as an event, so what remains in the pipe is read until read
            // returns 0.
            if (s.fd < 0 || s.revents == 0) continue;
            char buf[65536];
            const ssize_t n = ::read(s.fd, buf, sizeof buf);
            if (n > 0) s.text.append(buf, static_cast<std::size_t>(n));
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) close_fd(s.fd);
        }
        // The limit is on both streams together and is checked after reading: with a limit of 100,
        // 100 bytes pass and 101 stop the run.
        if (result.out.size() + result.err.size() > run.output_limit)
            return !(result.output_cut = true);
    }
    return true;
}

// Waits for the child's end until the deadline; false when it is still running then.
bool reap(pid_t pid, Clock::time_point deadline, ChildResult& result) {
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
            return true;
        }
        if (r < 0 && errno != EINTR) return true;
        // waitpid is tried before the clock, so a child that has already ended is not reported as
        // late.
        if (Clock::now() >= deadline) return !(result.timed_out = true);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

// The order matters: a child killed for a limit also has signal set to SIGKILL, so the limits are
// tested first to give the real cause.
std::string ChildResult::how_it_ended() const {
    if (!spawn_error.empty()) return spawn_error;
    if (timed_out) return "over the time limit";
    if (output_cut) return "wrote more than the output limit";
    if (signal != 0) return "killed by signal " + std::to_string(signal);
    return "exit status " + std::to_string(exit_status);
}

ChildResult run_child(const ChildRun& run) {
    ChildResult result;
    Pipe in, out, err;
    // A failure stops the chain and leaves later pipes at -1, so the cleanup can go over all
    // three.
    if (!make_pipe(in) || !make_pipe(out) || !make_pipe(err)) {
        result.spawn_error = std::string("cannot make a pipe: ") + std::strerror(errno);
        for (Pipe* p : {&in, &out, &err}) close_fd(p->read), close_fd(p->write);
        return result;
    }
    const Clock::time_point deadline = Clock::now() + run.time_limit;
    const pid_t pid = spawn(run, in, out, err, result.spawn_error);
    // The parent must drop its copies of the child's ends; while it held a write end, out and err
    // would never reach end of file.
    close_fd(in.read);
    close_fd(out.write);
    close_fd(err.write);
    if (pid < 0) {
        close_fd(in.write), close_fd(out.read), close_fd(err.read);
        return result;
    }
    const bool ended = exchange(run, in.write, out.read, err.read, deadline, result) &&
                       reap(pid, deadline, result);
    if (!ended) {
        ::kill(-pid, SIGKILL);
        int status = 0;
        // This wait has no deadline, as SIGKILL cannot be caught; it collects the child so that no
        // zombie remains.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.signal = SIGKILL;
    }
    close_fd(in.write), close_fd(out.read), close_fd(err.read);
    return result;
}

}  // namespace web
