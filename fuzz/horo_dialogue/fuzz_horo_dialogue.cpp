// Arbitrary bytes as everything the operator types at horo: the whole program runs
// in-process, as its main does (fmtio::run_main(horo::run_horoscopes)), with the bytes on
// standard input.
//
// Standard input is an in-memory file on descriptor 0, refilled and rewound for each
// input, and the console device is made to read it afresh. The screen (standard output)
// and the printer (HORO_PRINTER) go to /dev/null. Standard error is caught in another
// in-memory file during the run, so that the stop report can be checked; the sanitizers
// report on the original standard error.
//
// Expected: exit status 0 with nothing on standard error (the input ended at a name
// prompt), or kExitIoError with exactly one stop report line. Nothing may escape run_main.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <fcntl.h>
#include <unistd.h>

#include <sanitizer/common_interface_defs.h>

#include "fmtio/fmtio.h"
#include "fuzz/fmtio_read/fuzz_items.h"
#include "horo/run_horoscopes.h"
#include "platform/console/devices.h"

namespace {

int g_keys = -1;     // on descriptor 0
int g_errors = -1;   // standard error during a run
int g_stderr = -1;   // the original standard error

void restore_stderr() {
    if (::dup2(g_stderr, STDERR_FILENO) < 0) std::abort();
}

[[noreturn]] void finding(const char* what, const std::string& detail) {
    restore_stderr();
    fuzzkit::finding(what, detail);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_keys = fuzzkit::scratch_memfd("keys");
    g_errors = fuzzkit::scratch_memfd("errors");
    if (::dup2(g_keys, STDIN_FILENO) < 0) fuzzkit::finding("setup", "dup2 onto 0 failed");
    // The screen: whatever the fuzzer's flags did with standard output, writing must work.
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0) fuzzkit::finding("setup", "no /dev/null");
    ::close(null);
    ::setenv("HORO_PRINTER", "/dev/null", 1);
    g_stderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (g_stderr < 0) fuzzkit::finding("setup", "cannot keep standard error");
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(g_stderr)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    fuzzkit::refill(STDIN_FILENO, typed);
    fuzzkit::refill(g_errors, {});
    platform::console::reset_console_input();

    if (::dup2(g_errors, STDERR_FILENO) < 0) std::abort();
    int status = -1;
    try {
        status = fmtio::run_main([] { return horo::run_horoscopes(); });
    } catch (const std::exception& e) {
        finding("exception out of the run", e.what());
    } catch (...) {
        finding("exception out of the run", "not a std::exception");
    }
    restore_stderr();

    // A rejected person's reasons ("horo: FIELD: reason") and a cut name's warning come
    // first, one line each; what follows them is the run's own report, if any.
    std::string errors = fuzzkit::contents(g_errors);
    while (errors.rfind("horo: ", 0) == 0 && errors.find('\n') != std::string::npos)
        errors.erase(0, errors.find('\n') + 1);
    if (status == 0) {
        if (!errors.empty()) finding("status 0 with a report", errors);
    } else if (status == fmtio::kExitIoError) {
        const bool one_line = errors.size() > 1 && errors.find('\n') == errors.size() - 1;
        if (!one_line || errors.rfind("? Error: Unit ", 0) != 0)
            finding("status 2 without one stop report", errors);
    } else {
        finding("exit status outside 0 and 2", std::to_string(status));
    }
    return 0;
}
