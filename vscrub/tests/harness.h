// What the end-to-end tests of vscrub share: the real program run on real trees in a temporary
// directory, with its answers on standard input, or in a dialogue that holds a question open
// (the answer is written only when the test has done what it does at the question), checked by
// its exit status, its output and the bytes of the files it leaves.
#pragma once

#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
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

#include <gtest/gtest.h>

#include "vscrub/tests/infect.h"
#include "vscrub/virus.h"

extern char** environ;

namespace vscrub_test {

namespace fs = std::filesystem;
using bytes = std::vector<std::uint8_t>;

constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

// ---------------------------------------------------------------------------------------------
// Running the program.

struct run_result {
    int status = -1;     // exit status; 128 + signal; -1 when it had to be killed at the limit
    std::string output;  // standard output
    std::string errors;  // standard error
};

struct run_options {
    std::vector<std::string> args;
    std::string input;
    std::map<std::string, std::optional<std::string>> env;  // nullopt: unset
    bool as_nobody = false;
    std::string directory;
    std::string program = VSCRUB_PROGRAM;
};

// Every run ends within this (a hang is a failure, never a stuck test).
constexpr auto run_limit = std::chrono::seconds(60);

// vscrub running with pipes on its standard input, output and error.
class dialogue {
  public:
    explicit dialogue(const run_options& o) {
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (name == "TEMP" || name == "VSCRUB_MEMORY_IMAGE" || o.env.count(name)) continue;
            environment.push_back(entry);
        }
        for (const auto& [name, value] : o.env) {
            if (value) environment.push_back(name + "=" + *value);
        }
        int in[2], out[2], err[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
            ::pipe2(err, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            if (!o.directory.empty() && ::chdir(o.directory.c_str()) != 0) ::_exit(126);
            if (o.as_nobody &&
                (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0)) {
                ::_exit(126);
            }
            std::vector<char*> argv{const_cast<char*>(o.program.c_str())};
            for (const auto& a : o.args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            std::vector<char*> envp;
            for (auto& e : environment) envp.push_back(e.data());
            envp.push_back(nullptr);
            ::execve(o.program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        input_ = in[1];
        output_ = out[0];
        errors_ = err[0];
        ::signal(SIGPIPE, SIG_IGN);
        deadline_ = std::chrono::steady_clock::now() + run_limit;
    }
    dialogue(const dialogue&) = delete;
    dialogue& operator=(const dialogue&) = delete;
    ~dialogue() {
        if (pid_ > 0 && !finished_) finish();
    }

    // Reads until the output holds text count times; false when the program ends first.
    bool wait_for(const std::string& text, std::size_t count = 1) {
        while (occurrences(result_.output, text) < count) {
            if (!read_some()) return occurrences(result_.output, text) >= count;
        }
        return true;
    }
    void send(const std::string& keys) {
        if (input_ >= 0) (void)!::write(input_, keys.data(), keys.size());
    }
    void close_input() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
    }
    // Closes the input (the end of input answers N), reads to the end and waits for the program.
    run_result finish() {
        close_input();
        while (read_some()) {
        }
        if (output_ >= 0) ::close(output_);
        if (errors_ >= 0) ::close(errors_);
        output_ = errors_ = -1;
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ && result_.status != -1) {
            result_.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        finished_ = true;
        return result_;
    }
    const std::string& output() const { return result_.output; }
    pid_t pid() const { return pid_; }

    static std::size_t occurrences(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + what.size()))
            ++n;
        return n;
    }

  private:
    // One read from whichever pipe has something; false at the end of both (or at the limit,
    // when the program is killed).
    bool read_some() {
        while (output_ >= 0 || errors_ >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline_ - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                ::kill(pid_, SIGKILL);
                result_.status = -1;
                return false;
            }
            pollfd p[2] = {{output_, POLLIN, 0}, {errors_, POLLIN, 0}};
            const int ready =
                ::poll(p, 2, static_cast<int>(std::min<long long>(left.count(), 200)));
            if (ready < 0 && errno != EINTR) return false;
            if (ready <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                if (p[i].fd < 0 || p[i].revents == 0) continue;
                char chunk[4096];
                const ssize_t n = ::read(p[i].fd, chunk, sizeof chunk);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    ::close(p[i].fd);
                    (i == 0 ? output_ : errors_) = -1;
                    continue;
                }
                (i == 0 ? result_.output : result_.errors)
                    .append(chunk, static_cast<std::size_t>(n));
                return true;
            }
        }
        return false;
    }

    pid_t pid_ = -1;
    int input_ = -1, output_ = -1, errors_ = -1;
    bool finished_ = false;
    run_result result_{0, "", ""};
    std::chrono::steady_clock::time_point deadline_;
};

inline run_result run_vscrub(const run_options& o) {
    dialogue d(o);
    d.send(
        o.input);  // the answers are a few bytes: they fit the pipe before the program reads them
    return d.finish();
}

inline std::size_t count_of(const std::string& text, const std::string& what) {
    return dialogue::occurrences(text, what);
}

// The paths the program reported as infected (a line PATH then " ... Infected" or the question).
inline std::vector<std::string> reported_paths(const std::string& output) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        for (const std::string tail : {" ... Infected", " Disinfect ? "}) {
            const std::size_t t = line.find(tail);
            if (t != std::string::npos) {
                paths.push_back(line.substr(0, t));
                break;
            }
        }
        start = end + 1;
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The number after "\tLABEL ... : " in the closing statistics (-1 when absent).
inline long long statistic(const std::string& output, const std::string& label) {
    const std::size_t at = output.find("\t" + label);
    if (at == std::string::npos) return -1;
    const std::size_t colon = output.find(": ", at);
    if (colon == std::string::npos) return -1;
    return std::strtoll(output.c_str() + colon + 2, nullptr, 10);
}

// ---------------------------------------------------------------------------------------------
// Files.

inline bytes program_bytes(std::size_t size, std::uint32_t seed, bool exe = false) {
    bytes b(size);
    std::uint32_t s = seed;
    for (auto& c : b) {
        s = s * 1103515245u + 12345u;
        c = static_cast<std::uint8_t>(s >> 16);
    }
    if (exe && size >= 24) {
        b[0] = 'M';
        b[1] = 'Z';
        b[8] = 2;  // 32-byte header
        b[9] = 0;
    }
    return b;
}

inline void write_bytes(const fs::path& p, const bytes& b) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline bytes read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct file_stamp {
    std::uintmax_t size;
    struct timespec modified;
    mode_t mode;
    uid_t owner;
    bool operator==(const file_stamp& o) const {
        return size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && mode == o.mode && owner == o.owner;
    }
};

inline file_stamp stamp_of(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return {static_cast<std::uintmax_t>(st.st_size), st.st_mtim, st.st_mode, st.st_uid};
}

// Whether the file's last 4000 bytes still start with the signature (a later run repairs it).
inline bool has_virus_tail(const bytes& b) {
    if (b.size() <= virus::body_length) return false;
    std::uint8_t signature[virus::signature_length];
    virus::form_signature(signature);
    return std::equal(signature, signature + virus::signature_length, b.end() - virus::body_length);
}

// The names in a directory, sorted.
inline std::vector<std::string> names_in(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(directory))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline int remove_entry(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}
inline int make_writable(const char* path, const struct stat* st, int type, struct FTW*) {
    if (type == FTW_D || type == FTW_DNR) ::chmod(path, (st->st_mode & 07777) | S_IRWXU);
    return 0;
}

class Vscrub : public testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/vscrub-test-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        ::chmod(name, 0755);
    }
    void TearDown() override {
        for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
            ::umount2(it->c_str(), MNT_DETACH);
        ::nftw(root.c_str(), make_writable, 16, FTW_PHYS);
        ::nftw(root.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    }

    fs::path at(const std::string& relative) const { return root / relative; }

    run_options options(std::vector<std::string> args, std::string input = "",
                        std::map<std::string, std::optional<std::string>> env = {},
                        bool as_nobody = false) {
        run_options o{std::move(args), std::move(input), std::move(env), as_nobody, root.string()};
        if (as_nobody) {  // a copy nobody can run, whatever the rights on the build directory
            o.program = (root / "vscrub-program").string();
            if (!fs::exists(o.program)) fs::copy_file(VSCRUB_PROGRAM, o.program);
            ::chmod(o.program.c_str(), 0755);
        }
        return o;
    }

    // Runs vscrub in the test directory, with relative paths as arguments.
    run_result run(std::vector<std::string> args, std::string input = "",
                   std::map<std::string, std::optional<std::string>> env = {},
                   bool as_nobody = false) {
        return run_vscrub(options(std::move(args), std::move(input), std::move(env), as_nobody));
    }

    // A small tmpfs under the test directory; false when this machine does not let us mount.
    bool mount_tmpfs(const std::string& relative, const char* size) {
        fs::create_directories(at(relative));
        const std::string options = std::string("size=") + size;
        if (::mount("tmpfs", at(relative).c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
        mounts.push_back(at(relative));
        return true;
    }

    // Fills the file system holding directory until a write fails.
    void fill(const fs::path& directory) {
        const int fd = ::open((directory / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char> block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        for (char c = 'a'; c <= 'z'; ++c) {  // and the last partial blocks
            if (::write(fd, &c, 1) <= 0) break;
        }
        ::close(fd);
    }

    fs::path root;
    std::vector<fs::path> mounts;
};

}  // namespace vscrub_test
