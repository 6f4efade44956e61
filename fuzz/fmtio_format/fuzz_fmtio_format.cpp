// Arbitrary bytes as a format text: the engine must parse it or refuse it with
// std::invalid_argument, never crash or run away.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "fmtio/fmtio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        fmtio::Format format(text);
        (void)format.text();
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
