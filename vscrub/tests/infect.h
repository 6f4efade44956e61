// Builds an infected program from a clean one, as DH2 leaves it: the first 24 bytes replaced by
// the virus's entry, and the 4000-byte body appended, with the signature at its offset 0 and
// the host's own first 24 bytes, every bit inverted, at its offsets 102..125.
//
// A host shorter than 24 bytes has only its own bytes replaced (the body, and its signature,
// start right after it); the saved header is then padded with zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vscrub/virus.h"

namespace test_virus {

inline std::vector<std::uint8_t> infect(const std::vector<std::uint8_t>& clean) {
    const std::size_t n = clean.size();
    const std::size_t replaced = n < virus::header_length ? n : virus::header_length;

    std::uint8_t header[virus::header_length] = {};
    for (std::size_t i = 0; i < replaced; ++i) header[i] = clean[i];

    // The body: the signature, then the virus's (here: pseudo-random, "self-encrypted") code
    // with the saved header inside it.
    std::vector<std::uint8_t> body(virus::body_length);
    std::uint32_t state = 0x2F6B1D35u;
    for (auto& b : body) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    std::uint8_t signature[virus::signature_length];
    virus::form_signature(signature);
    for (std::size_t i = 0; i < virus::signature_length; ++i) body[i] = signature[i];
    for (std::size_t i = 0; i < virus::header_length; ++i) {
        body[virus::saved_header_offset + i] = static_cast<std::uint8_t>(~header[i]);
    }

    // The entry: an .EXE starts at the body (CS:IP), a .COM jumps to it.
    std::uint8_t entry[virus::header_length];
    const std::size_t total = n + virus::body_length;
    if (n >= virus::header_length && clean[0] == 'M' && clean[1] == 'Z') {
        for (std::size_t i = 0; i < virus::header_length; ++i) entry[i] = clean[i];
        const std::size_t header_bytes = 16u * (clean[8] | (clean[9] << 8));
        const std::size_t start = n > header_bytes ? n - header_bytes : 0;
        const auto put_word = [&](std::size_t at, std::size_t value) {
            entry[at] = static_cast<std::uint8_t>(value & 0xFF);
            entry[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
        };
        put_word(2, total % 512);          // bytes in the last page
        put_word(4, (total + 511) / 512);  // pages
        put_word(20, start % 16);          // IP
        put_word(22, start / 16);          // CS
    } else {
        const std::size_t jump = n >= 3 ? n - 3 : 0;
        entry[0] = 0xE9;  // JMP near, to the body
        entry[1] = static_cast<std::uint8_t>(jump & 0xFF);
        entry[2] = static_cast<std::uint8_t>((jump >> 8) & 0xFF);
        for (std::size_t i = 3; i < virus::header_length; ++i) entry[i] = 0x90;
    }

    std::vector<std::uint8_t> infected(clean);
    for (std::size_t i = 0; i < replaced; ++i) infected[i] = entry[i];
    infected.insert(infected.end(), body.begin(), body.end());
    return infected;
}

}  // namespace test_virus
