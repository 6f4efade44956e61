// The vscrub_check_file target's own file work (see target_files.h).
#include "target_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace check_file_target {

// Shared by remove_directory and names, which both build on this path, so it has to be set before
// either is called.
std::string directory;

namespace {
rlimit saved_file_limit{};
struct sigaction saved_size_signal {};
// True only between set_file_limit and restore_file_limit; the two saved values above mean
// something only while it is set.
bool file_limit_set = false;
}  // namespace

[[noreturn]] void fail(const char* what) {
    restore_file_limit();  // the input is to be written
    std::fprintf(stderr, "vscrub_check_file: %s\n", what);
    std::abort();
}

// A write past the file size limit then fails with EFBIG, as on a full disk, instead of
// raising SIGXFSZ (whose handler is the fuzzer's).
void set_file_limit(std::uint64_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_file_limit);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &saved_size_signal);
    rlimit limit = saved_file_limit;
    // Only the soft limit is lowered. The hard limit stays as found, so restore_file_limit can
    // raise the soft one again without privileges.
    limit.rlim_cur = bytes;
    // Set before setrlimit is tried, so that if it fails, fail() still puts back the SIGXFSZ
    // handler replaced above.
    file_limit_set = true;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) fail("cannot set the file size limit");
}

void restore_file_limit() {
    // With no limit in force this does nothing, so fail and make_change can call it
    // unconditionally.
    if (!file_limit_set) return;
    file_limit_set = false;
    ::setrlimit(RLIMIT_FSIZE, &saved_file_limit);
    ::sigaction(SIGXFSZ, &saved_size_signal, nullptr);
}

void remove_directory() {
    if (DIR* d = ::opendir(directory.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
                ::unlink((directory + "/" + e->d_name).c_str());
            }
        }
        ::closedir(d);
    }
    ::rmdir(directory.c_str());
}

// The names in the private directory.
std::vector<std::string> names() {
    // Names come in the order readdir gives them, which is not sorted.
    std::vector<std::string> found;
    DIR* d = ::opendir(directory.c_str());
    if (d == nullptr) fail("cannot read the private directory");
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            found.emplace_back(e->d_name);
    }
    ::closedir(d);
    return found;
}

// The file is content, after a hole of that many zero bytes (a sparse file).
NOT_TRACED void write_whole(const char* path, const bytes& content, std::uint64_t hole,
                            mode_t mode) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) fail("cannot create the program file");
    // O_TRUNC has emptied the file, so this extends it from 0 to hole bytes that read as zeros.
    // With empty content it alone sets the file's length.
    if (::ftruncate(fd, static_cast<off_t>(hole)) != 0) fail("cannot make the hole");
    std::size_t done = 0;
    // pwrite may write less than asked, so each pass goes on at hole + done; a return of 0 counts
    // as failure, or the loop might never end.
    while (done < content.size()) {
        const ssize_t n = ::pwrite(fd, content.data() + done, content.size() - done,
                                   static_cast<off_t>(hole + done));
        if (n <= 0) fail("cannot write the program file");
        done += static_cast<std::size_t>(n);
    }
    ::fchmod(fd, mode);
    ::close(fd);
}

// What follows the hole; false when the file is gone or shorter than the hole.
NOT_TRACED bool read_whole(const char* path, std::uint64_t hole, bytes& content, mode_t& mode) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0) fail("cannot stat the program file");
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type.
    mode = st.st_mode & 07777;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // Checked before the subtraction below, which is unsigned: size 5 with hole 8 would wrap to a
    // huge length. Equal sizes give empty content and true.
    if (size < hole) {
        ::close(fd);
        return false;
    }
    content.resize(static_cast<std::size_t>(size - hole));
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::pread(fd, content.data() + done, content.size() - done,
                                  static_cast<off_t>(hole + done));
        if (n <= 0) fail("cannot read the program file");
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
}

change change_of(std::uint32_t byte) {
    // Bits 3 to 5 choose the change: 0x2A >> 3 is 5, second_name_at_question. The value 7 has no
    // enumerator and becomes none, as 0 does.
    const std::uint32_t kind = (byte >> 3) & 7;
    return kind <= 6 ? static_cast<change>(kind) : change::none;
}

void make_change(repair_stage stage, void* context) {
    auto& plan = *static_cast<change_plan*>(context);
    const bool at_question = stage == repair_stage::question;
    // grown_before_replace waits for a stage other than question, and the other changes wait for
    // question itself. A plan already made is not repeated, however often the observer is called.
    if (plan.what == change::none || plan.made ||
        at_question != (plan.what != change::grown_before_replace))
        return;
    plan.made = true;
    // Read before restore_file_limit clears the flag, or the limit would not be set again at the
    // end.
    const bool limited = file_limit_set;  // the other process has no such limit
    restore_file_limit();
    const bytes extra = {'n', 'e', 'w'};
    switch (plan.what) {
        case change::grown_at_question:
        case change::grown_before_replace: {
            const int fd = ::open(plan.path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            if (fd < 0 || ::write(fd, extra.data(), extra.size()) != 3) fail("cannot append");
            ::close(fd);
            break;
        }
        case change::rewritten_at_question: {
            const int fd = ::open(plan.path.c_str(), O_RDWR | O_CLOEXEC);
            std::uint8_t first = 0;
            if (fd < 0 || ::pread(fd, &first, 1, 0) != 1) fail("cannot read the first byte");
            // Flipping all bits always gives a different byte, 0x00 becoming 0xFF, while the size
            // stays the same. An empty file has no first byte and ends in fail above.
            first = static_cast<std::uint8_t>(first ^ 0xFF);
            if (::pwrite(fd, &first, 1, 0) != 1) fail("cannot write in place");
            ::close(fd);
            break;
        }
        case change::replaced_at_question:
            write_whole((plan.path + ".new").c_str(), extra, 0, 0644);
            if (::rename((plan.path + ".new").c_str(), plan.path.c_str()) != 0)
                fail("cannot replace the file");
            break;
        case change::link_at_question:
            // The rename comes first because symlink does not replace an existing name.
            if (::rename(plan.path.c_str(), (plan.path + ".moved").c_str()) != 0 ||
                ::symlink("elsewhere", plan.path.c_str()) != 0) {
                fail("cannot make the link");
            }
            break;
        case change::second_name_at_question:
            if (::link(plan.path.c_str(), (plan.path + ".again").c_str()) != 0)
                fail("cannot link the file");
            break;
        case change::none:
            break;
    }
    // The original limit and handler are in force here, so set_file_limit saves those again and a
    // later restore still returns to them.
    if (limited) set_file_limit(plan.file_limit);
}

// Mirrors make_change on bytes in memory, so a change to either switch needs the same change in
// the other. The file argument is the content before the change.
bytes changed_by(const change_plan& plan, const bytes& file) {
    if (!plan.made) return file;
    bytes changed = file;
    switch (plan.what) {
        case change::grown_at_question:
        case change::grown_before_replace:
            changed.insert(changed.end(), {'n', 'e', 'w'});
            break;
        case change::rewritten_at_question:
            changed[0] ^= 0xFF;
            break;
        case change::replaced_at_question:
            changed = {'n', 'e', 'w'};
            break;
        // The link and the second name alter names only, so the bytes stay as they were.
        default:
            break;
    }
    return changed;
}

}  // namespace check_file_target
