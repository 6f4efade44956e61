// The format texts that horo and ephem keep, as gathered from their sources into
// fuzz/fmtio_read/program_formats.inc (a test checks that the file is current), so that
// the engine's tests take every program format from the programs themselves.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace fmtio_test {

struct NamedFormat {
    const char* where;  // "source:name", the source from the top of the tree
    const char* text;
};

inline constexpr NamedFormat kProgramFormats[] = {
#include "fuzz/fmtio_read/program_formats.inc"
};

// The text of the one program format whose "source:name" ends with "/" + key, for example
// program_format("print_dasas.cpp:row132"); a key that names none or several throws.
inline std::string program_format(std::string_view key) {
    const NamedFormat* found = nullptr;
    for (const NamedFormat& f : kProgramFormats) {
        const std::string_view where = f.where;
        if (where.size() <= key.size() || !where.ends_with(key) ||
            where[where.size() - key.size() - 1] != '/')
            continue;
        if (found != nullptr)
            throw std::logic_error("two program formats end with " + std::string(key));
        found = &f;
    }
    if (found == nullptr) throw std::logic_error("no program format " + std::string(key));
    return found->text;
}

}  // namespace fmtio_test
