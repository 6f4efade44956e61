// The printer device LPT1: its file, its connection, and what went wrong with it.
#include "platform/console/devices.h"
#include "platform/console/writes.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

namespace platform::console {

namespace {

// The printer's last failure, for printer_fault(). Plain data: a device's destructor may
// note a failure while the program's statics are being destroyed.
struct PrinterFault {
    char path[4096];
    const char* action;  // "cannot create it", "cannot write to it"; null: none
    int error;
};
PrinterFault g_printer_fault = {{}, nullptr, 0};

}  // namespace

void note_printer_fault(const char* action, int error) {
    const std::string path = printer_path();
    std::snprintf(g_printer_fault.path, sizeof g_printer_fault.path, "%s", path.c_str());
    g_printer_fault.action = action;
    g_printer_fault.error = error;
}

int write_all(int fd, const char* p, std::size_t n) {
    if (fd < 0) return EBADF;
    while (n > 0) {
        ssize_t k = ::write(fd, p, n);
        if (k < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return 0;
}

// A write to a pipe or socket with SIGPIPE held back: when the reader has gone the write
// fails with EPIPE, and the SIGPIPE it raised is taken from the pending signals before
// the mask is restored (unless one was pending already), so the program lives to say so.
int write_all_without_sigpipe(int fd, const char* p, std::size_t n) {
    sigset_t pipe_signal, before, pending;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    sigpending(&pending);
    const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
    const int e = write_all(fd, p, n);
    if (e == EPIPE && !was_pending) {
        const struct timespec no_wait {};
        while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return e;
}

std::string printer_path() {
    const char* p = std::getenv("HORO_PRINTER");
    if (p != nullptr && *p != '\0') return p;
    return "LPT1.PRN";
}

std::string printer_fault() {
    const PrinterFault& f = g_printer_fault;
    if (f.action == nullptr) return "";
    const char* p = std::getenv("HORO_PRINTER");
    const char* whence =
        p != nullptr && *p != '\0' ? " (HORO_PRINTER)" : " (in the current directory)";
    return std::string("LPT1 is ") + f.path + whence + ": " + f.action + ": " +
           std::strerror(f.error);
}

std::shared_ptr<DeviceOutput> printer_output(int& error) {
    static std::weak_ptr<DeviceOutput> connected;
    error = 0;
    if (auto p = connected.lock()) return p;
    const std::string path = printer_path();
    if (path == "-") return console_output();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        note_printer_fault("cannot create it", error);
        return nullptr;
    }
    auto p = std::make_shared<DeviceOutput>(fd, true);
    p->serve_as_printer();
    connected = p;
    return p;
}

}  // namespace platform::console
