// What vscrub knows of the DH2 virus: its layout in an infected file and in memory, and its
// three constants, kept here and nowhere else, in the disguised form the program holds them
// (so that the program itself does not carry the virus's signature in plain bytes, and another
// scanner does not take vscrub for an infected program).
//
// Infected file: the host's first 24 bytes are replaced and a body of exactly 4000 bytes is
// appended; the body starts with the 32-byte signature and keeps the host's own first 24
// bytes, every bit inverted, at its offsets 102..125.
//
// Resident virus at segment V: the first 24 bytes of the signature at an even offset among the
// first 16 bytes of V, and again 1400h bytes further on; DOS is hooked through the handler
// entry at V:hook_entry, and at V:(hook_entry + saved_vector_distance) the virus keeps the far
// pointer (offset, segment) of the handler it replaced, preceded by one byte (a far jump) that
// together with the pointer is put back over the hook entry to disable the virus.
#pragma once

#include <cstddef>
#include <cstdint>

namespace virus {

constexpr std::size_t body_length = 4000;                 // bytes appended to the host
constexpr std::size_t signature_length = 32;              // at body offset 0
constexpr std::size_t header_length = 24;                 // host bytes replaced, kept inverted
constexpr std::size_t saved_header_offset = 102;          // body offset of the inverted header
constexpr std::size_t resident_match_length = 24;         // signature bytes compared in memory
constexpr std::uint16_t resident_copy_distance = 0x1400;  // second copy, from the first
constexpr std::size_t patch_length = 5;  // far jump and pointer over the hook entry

// The signature with every bit inverted; the program inverts it back once at start.
inline constexpr std::uint8_t disguised_signature[signature_length] = {
    0x05, 0x17, 0xFF, 0xFF, 0xA2, 0x7E, 0x12, 0xFB, 0xFF, 0x73, 0x27, 0xB7, 0x71, 0x27, 0x7F, 0xC1,
    0xFF, 0xFF, 0xA5, 0x8A, 0xB5, 0x4B, 0xD3, 0x32, 0xDE, 0xD1, 0x77, 0x69, 0xE0, 0xF0, 0x2B, 0xD1,
};

// hook_entry, inverted.
inline constexpr std::uint16_t disguised_hook_entry = 0xF5C3;
// saved_vector_distance, folded: shifted left by 4 and combined with 7E31h by exclusive-or.
inline constexpr std::uint16_t disguised_vector_distance = 0x7521;
inline constexpr std::uint16_t vector_distance_fold = 0x7E31;

// The two 16-bit constants are formed at run time (the volatile read keeps the compiler from
// putting the plain value into the program).
inline std::uint16_t form_hook_entry() {
    const volatile std::uint16_t held = disguised_hook_entry;
    return static_cast<std::uint16_t>(~held);
}

inline std::uint16_t form_vector_distance() {
    const volatile std::uint16_t held = disguised_vector_distance;
    return static_cast<std::uint16_t>((held ^ vector_distance_fold) >> 4);
}

// The signature in plain bytes, into out (for the tools that build infected test files).
inline void form_signature(std::uint8_t (&out)[signature_length]) {
    for (std::size_t i = 0; i < signature_length; ++i)
        out[i] = static_cast<std::uint8_t>(~disguised_signature[i]);
}

}  // namespace virus
