// What the DOS layer's own sources share (not for its users).
#pragma once

namespace platform::dos::detail {

// Keeps the host's reason e for extended_error_text and gives the DOS error code for it.
int fail_with(int e);

}  // namespace platform::dos::detail
