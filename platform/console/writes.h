// Writing a whole block to a descriptor, and the printer's failures: shared by the device
// outputs (devices.cpp) and the printer (printer.cpp).
#pragma once

#include <cstddef>

namespace platform::console {

// Writes all n bytes (again after EINTR); 0 or the errno of the failure.
int write_all(int fd, const char* p, std::size_t n);
// The same to a pipe or socket whose reader may have gone: EPIPE, never SIGPIPE.
int write_all_without_sigpipe(int fd, const char* p, std::size_t n);
// The printer's file failed ("cannot create it", "cannot write to it"), for printer_fault().
void note_printer_fault(const char* action, int error);

}  // namespace platform::console
