// The setting of the fault tests: a private mount namespace in which a test mounts its own
// small tmpfs (filled up, or made read-only) for the real programs to write on, and the
// running of those programs with a time limit.
//
// Mounting needs root (CAP_SYS_ADMIN). The test process leaves the host's mount namespace
// once (unshare(CLONE_NEWNS), every mount made private), so no mount is ever seen outside
// it and all of them vanish with the process, whatever way it ends. A test that cannot do
// that is skipped with the reason.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace faults {

namespace fs = std::filesystem;

constexpr std::size_t kPage = 4096;  // tmpfs hands out room in pages

// ---------------------------------------------------------------------------------------------
// Mounts.

// Empty when this process may mount file systems of its own; else why not.
inline std::string private_mounts_problem() {
    static const std::string problem = [] () -> std::string {
        if (::geteuid() != 0) return "not running as root: no file system can be mounted";
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("no private mount namespace: unshare: ") + std::strerror(errno);
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("cannot make the mounts private: ") + std::strerror(errno);
        return "";
    }();
    return problem;
}

// A scratch directory under the system's temporary directory, with the file systems mounted
// below it; all unmounted and removed at the end of the scope.
class Scratch {
public:
    Scratch() {
        std::string templ = (fs::temp_directory_path() / "faults-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) std::abort();
        root_ = templ;
    }
    ~Scratch() {
        for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const fs::path& root() const { return root_; }
    fs::path operator/(const std::string& name) const { return root_ / name; }

    // A tmpfs of `bytes` at root/name; empty, or why it could not be mounted.
    std::string mount_tmpfs(const std::string& name, std::size_t bytes) {
        const fs::path at = root_ / name;
        fs::create_directories(at);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return "cannot mount a tmpfs: " + std::string(std::strerror(errno));
        mounts_.push_back(at);
        return "";
    }
    // The tmpfs at root/name mounted again read-only.
    std::string make_read_only(const std::string& name) {
        const fs::path at = root_ / name;
        if (::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return "cannot remount read-only: " + std::string(std::strerror(errno));
        return "";
    }

    // And writable again.
    std::string make_writable(const std::string& name) {
        const fs::path at = root_ / name;
        if (::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT, nullptr) != 0)
            return "cannot remount writable: " + std::string(std::strerror(errno));
        return "";
    }

private:
    fs::path root_;
    std::vector<fs::path> mounts_;
};

// Free room on the file system holding `dir`, in bytes.
inline std::uintmax_t free_room(const fs::path& dir) {
    struct statvfs st {};
    if (::statvfs(dir.c_str(), &st) != 0) return 0;
    return static_cast<std::uintmax_t>(st.f_bavail) * st.f_frsize;
}

// Fills the file system holding `dir` with the file dir/filler, then gives back `room` bytes
// (a multiple of kPage): the next writer gets exactly that much and then "no space".
inline void fill_leaving(const fs::path& dir, std::size_t room) {
    const fs::path filler = dir / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    const std::vector<char> page(kPage, 'f');
    off_t size = 0;
    while (::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size())) size += kPage;
    if (::ftruncate(fd, std::max<off_t>(0, size - static_cast<off_t>(room))) != 0) std::abort();
    ::close(fd);
}

// ---------------------------------------------------------------------------------------------
// Files.

inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    if (!in) return "";
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

inline void write_file(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) std::abort();
}

// The names in a directory, sorted.
inline std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline bool starts_with(const std::string& whole, const std::string& prefix) {
    return whole.compare(0, prefix.size(), prefix) == 0;
}

// ---------------------------------------------------------------------------------------------
// Running the programs.

// Every run ends within this (a hang is a failure, never a stuck test).
constexpr auto kRunLimit = std::chrono::seconds(20);

struct Launch {
    std::vector<std::string> argv = {};  // the program first
    fs::path directory = {};             // working directory
    std::map<std::string, std::optional<std::string>> env = {};  // set, or (nullopt) unset
    std::string input = {};              // standard input, through a pipe
    fs::path input_file = {};            // or, when not empty, this file
};

struct Outcome {
    int status = -1;      // exit status; 128 + signal; -1 when it had to be killed at the limit
    std::string output;   // standard output and standard error together
};

// The environment for a program: ours, without the variables the programs read, plus the
// launch's own.
inline std::vector<std::string> environment_for(const Launch& l) {
    static const char* const theirs[] = {"HORO_PRINTER", "TEMP", "BIRTHFORM_CITIES", "VSCRUB_MEMORY_IMAGE"};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::find(std::begin(theirs), std::end(theirs), name) != std::end(theirs) || l.env.count(name)) continue;
        env.push_back(entry);
    }
    for (const auto& [name, value] : l.env)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

// In a child: the working directory, then the program (never returns).
[[noreturn]] inline void exec_launch(const Launch& l, const std::vector<std::string>& env) {
    if (!l.directory.empty() && ::chdir(l.directory.c_str()) != 0) ::_exit(126);
    std::vector<char*> argv;
    for (const auto& a : l.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

inline int status_of(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

// Reads `fd` until its end, the child's end, or the limit; kills the child at the limit.
// `on_output` may answer what it has seen so far (for a terminal dialogue).
template <class OnOutput>
Outcome collect(pid_t pid, int fd, OnOutput on_output) {
    Outcome r;
    const auto end = std::chrono::steady_clock::now() + kRunLimit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            r.status = -1;
            return r;
        }
        struct pollfd p {fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // end of the pipe; EIO on a terminal whose program is gone
        r.output.append(chunk, static_cast<std::size_t>(n));
        on_output(r.output);
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    r.status = status_of(raw);
    return r;
}

// Runs a program with its input through a pipe and its output gathered.
inline Outcome run(const Launch& l) {
    const std::vector<std::string> env = environment_for(l);
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        if (!l.input_file.empty()) {
            const int fd = ::open(l.input_file.c_str(), O_RDONLY);
            if (fd < 0) ::_exit(126);
            ::dup2(fd, in[0]);
        }
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        exec_launch(l, env);
    }
    ::close(in[0]);
    ::close(out[1]);
    // The inputs are small: they fit the pipe before the program reads them.
    ::signal(SIGPIPE, SIG_IGN);
    (void)!::write(in[1], l.input.data(), l.input.size());
    ::close(in[1]);
    Outcome r = collect(pid, out[0], [](const std::string&) {});
    ::close(out[0]);
    return r;
}

// Runs a program on a pseudo-terminal of 25 lines of 80 columns; `keys` are typed once its
// output shows `ready` (type-ahead, the keys wait in the terminal until they are read).
inline Outcome run_on_terminal(const Launch& l, const std::string& ready, const std::string& keys) {
    const std::vector<std::string> env = environment_for(l);
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return {};
    if (pid == 0) exec_launch(l, env);
    bool typed = false;
    Outcome r = collect(pid, master, [&](const std::string& seen) {
        if (typed || seen.find(ready) == std::string::npos) return;
        typed = true;
        (void)!::write(master, keys.data(), keys.size());
    });
    ::close(master);
    return r;
}

}  // namespace faults
