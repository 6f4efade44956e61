// The memory check of vscrub on arbitrary 1 MiB images of real-mode memory.
//
// The input builds the image: a base fill, then a list of edits, each placing bytes of the input
// at an input-chosen linear address, or planting whole, partial or damaged copies of the
// signature (with or without its second copy 1400h bytes on) at the places where the scan's
// arithmetic has edges: the first and last segment scanned, the own code segment, paragraph
// and 64 KiB boundaries, the top of the 1 MiB (where a linear address wraps to 0), and the DOS
// segment whose handler pointer the disarming puts back. scan_memory then runs on the image,
// and the image it leaves is compared with a model of what the memory scan and the disarming
// must do, worked out here on linear addresses: the first segment whose first matching word
// position holds 24 signature bytes, and again 1400h further on, is the virus; the pointer
// pair in the DOS segment, both copies of the signature and the hook entry are the only bytes
// that change; in report-only mode, or with no virus, nothing changes.
//
// Input layout: byte 0 flags (bit 0 report-only, bits 1-2 the base fill); then records, each
// an opcode byte and its operands, until the input ends (a record cut short ends the list).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dos/dos.h"
#include "vscrub/repair.h"
#include "vscrub/virus.h"

namespace {

constexpr std::uint32_t memory_size = platform::dos::memory_size;
constexpr std::uint32_t address_mask = memory_size - 1;

// The scan's range of segments and the segment it skips.
constexpr std::uint32_t first_segment = 0x0033;
constexpr std::uint32_t last_segment = 0xFFDF;

std::uint8_t signature[virus::signature_length];
std::uint16_t hook_entry = 0;
std::uint16_t saved_vector = 0;  // hook_entry + saved_vector_distance

// The target's own work (the fills, the model, the comparison) is neither coverage feedback nor
// under test, and its loops over the whole image would cost most of the time.
#define NOT_TRACED __attribute__((no_sanitize("coverage", "address")))

constexpr int base_kinds = 4;
std::uint8_t* memory = nullptr;  // the DOS layer's own 1 MiB
std::vector<std::uint8_t> bases[base_kinds];
const std::uint8_t* base = nullptr;  // the current base fill
std::vector<std::uint8_t> expected;
int base_kind = -1;

// Linear ranges where memory or expected may differ from base (reset before the next input).
struct range {
    std::uint32_t start;
    std::uint32_t length;
};
std::vector<range> dirty;

std::uint8_t work_buffer[work_buffer_size];
char temp_path[] = "/nonexistent/vscrub-fuzz/DH2.TMP";  // the memory check writes no file

NOT_TRACED std::uint32_t linear(std::uint32_t segment, std::uint32_t offset) {
    return ((segment << 4) + (offset & 0xFFFF)) & address_mask;
}

void put(std::uint32_t address, std::uint8_t value) {
    address &= address_mask;
    memory[address] = value;
    expected[address] = value;
}

void mark(std::uint32_t start, std::uint32_t length) {
    dirty.push_back({start & address_mask, length});
}

NOT_TRACED void fill_base(int kind, std::uint8_t* fill) {
    std::uint32_t state = 0x9E3779B9u;
    for (std::uint32_t i = 0; i < memory_size; ++i) {
        switch (kind) {
            case 0:
                fill[i] = 0;
                break;
            case 1:
                fill[i] = 0xFF;
                break;
            case 2:  // the signature's first word everywhere: every paragraph is a candidate
                fill[i] = signature[i & 1];
                break;
            default:
                state = state * 1664525u + 1013904223u;
                fill[i] = static_cast<std::uint8_t>(state >> 24);
                break;
        }
    }
}

NOT_TRACED void reset_image(int kind) {
    if (kind != base_kind) {
        base = bases[kind].data();
        std::memcpy(memory, base, memory_size);
        std::memcpy(expected.data(), base, memory_size);
        base_kind = kind;
    } else {
        for (const range& r : dirty) {
            for (std::uint32_t i = 0; i < r.length; ++i) {
                const std::uint32_t a = (r.start + i) & address_mask;
                memory[a] = base[a];
                expected[a] = base[a];
            }
        }
    }
    dirty.clear();
}

// Reads operands from the input.
struct reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool take(std::size_t n) { return at + n <= size; }
    std::uint32_t u8() { return data[at++]; }
    std::uint32_t u16() {
        const std::uint32_t v = data[at] | (data[at + 1] << 8);
        at += 2;
        return v;
    }
    std::uint32_t u24() {
        const std::uint32_t v = data[at] | (data[at + 1] << 8) | (data[at + 2] << 16);
        at += 3;
        return v;
    }
};

// Linear addresses at the edges of the scan's arithmetic; an edit is placed at one of them plus
// a signed distance.
std::uint32_t edge(std::uint32_t index, std::uint32_t word) {
    const auto delta = static_cast<std::int32_t>(static_cast<std::int16_t>(word));
    std::int64_t at = 0;
    switch (index % 10) {
        case 0:
            at = first_segment << 4;
            break;  // the first segment scanned
        case 1:
            at = last_segment << 4;
            break;  // the last one
        case 2:
            at = memory_size;
            break;  // the top: the next byte is 0
        case 3:
            at = memory_size - virus::resident_copy_distance;
            break;  // second copy wraps to 0
        case 4:
            at = platform::dos::program_code_segment << 4;
            break;  // the segment not scanned
        case 5:
            at = platform::dos::list_of_lists_segment << 4;
            break;  // the DOS segment
        case 6:
            at = (platform::dos::list_of_lists_segment << 4) + 0x10000;
            break;  // its end (offsets wrap)
        case 7:
            at = static_cast<std::int64_t>(word & 0xF) << 16;
            break;  // a 64 KiB boundary
        case 8:
            at = static_cast<std::int64_t>(word) << 4;
            break;  // any paragraph
        default:
            at = (first_segment - 1) << 4;
            break;  // just below the range
    }
    if (index % 10 < 7) at += delta;
    return static_cast<std::uint32_t>(at) & address_mask;
}

// Up to 32 signature bytes from sig_start, the byte at flip_at changed by flip (0: whole).
void plant(std::uint32_t address, std::uint32_t count, std::uint32_t flip_at, std::uint8_t flip) {
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t b = signature[i];
        if (i == flip_at) b ^= flip;
        put(address + i, b);
    }
    mark(address, count);
}

void apply_edits(reader& in) {
    while (in.take(1)) {
        const std::uint32_t op = in.u8();
        switch (op % 5) {
            case 0: {  // input bytes at any address (wrapping at the top)
                if (!in.take(4)) return;
                const std::uint32_t address = in.u24() & address_mask;
                std::uint32_t count = in.u8();
                if (count > in.size - in.at) count = static_cast<std::uint32_t>(in.size - in.at);
                for (std::uint32_t i = 0; i < count; ++i)
                    put(address + i, static_cast<std::uint8_t>(in.u8()));
                mark(address, count);
                break;
            }
            case 1: {  // a signature, whole or partial or damaged, with or without its second copy
                if (!in.take(6)) return;
                const std::uint32_t where = edge(in.u8(), in.u16());
                const std::uint32_t shape = in.u8();
                const std::uint32_t count = 1 + shape % 32;
                const bool second = (shape & 0x20) != 0;
                const std::uint32_t flip_at = in.u8() % 32;
                const auto flip = static_cast<std::uint8_t>(in.u8());
                plant(where, count, flip_at, flip);
                if (second)
                    plant(where + virus::resident_copy_distance, count,
                          (shape & 0x40) ? flip_at : 32, flip);
                break;
            }
            case 2: {  // a resident virus at segment:offset: both copies whole
                if (!in.take(3)) return;
                const std::uint32_t segment = in.u16();
                const std::uint32_t p = in.u8() & 0xF;
                plant(linear(segment, p), virus::resident_match_length, 32, 0);
                plant(linear(segment, p + virus::resident_copy_distance),
                      virus::resident_match_length, 32, 0);
                break;
            }
            case 3: {  // DOS's pointer to the hooked handler: (hook_entry, segment) at a DOS offset
                if (!in.take(4)) return;
                const std::uint32_t offset = in.u16();
                const std::uint32_t segment = in.u16();
                const std::uint32_t at[4] = {offset, offset + 1, offset + 2, offset + 3};
                const std::uint8_t value[4] = {static_cast<std::uint8_t>(hook_entry),
                                               static_cast<std::uint8_t>(hook_entry >> 8),
                                               static_cast<std::uint8_t>(segment),
                                               static_cast<std::uint8_t>(segment >> 8)};
                for (int i = 0; i < 4; ++i) {
                    const std::uint32_t a = linear(platform::dos::list_of_lists_segment, at[i]);
                    put(a, value[i]);
                    mark(a, 1);
                }
                break;
            }
            default: {  // input bytes at an offset of a segment (the offset wraps inside it)
                if (!in.take(5)) return;
                const std::uint32_t segment = in.u16();
                const std::uint32_t offset = in.u16();
                std::uint32_t count = in.u8() % 16;
                if (count > in.size - in.at) count = static_cast<std::uint32_t>(in.size - in.at);
                for (std::uint32_t i = 0; i < count; ++i) {
                    const std::uint32_t a = linear(segment, offset + i);
                    put(a, static_cast<std::uint8_t>(in.u8()));
                    mark(a, 1);
                }
                break;
            }
        }
    }
}

// The model: the segment of the resident virus in expected, or 0. Linear addresses: the first
// 16 bytes of segment S are the paragraph S * 16, so the scan is one pass over memory.
NOT_TRACED std::uint32_t model_find() {
    const std::uint8_t* m = expected.data();
    std::uint32_t last_paragraph = 0;  // paragraphs already decided
    // Eight bytes at a time: a block without the signature's first byte is passed over whole.
    constexpr std::uint64_t ones = 0x0101010101010101u;
    const std::uint64_t first = ones * signature[0];
    for (std::uint32_t block = first_segment << 4; block < (last_segment + 1) << 4; block += 8) {
        std::uint64_t x;
        std::memcpy(&x, m + block, 8);
        x ^= first;
        if (((x - ones) & ~x & (ones << 7)) == 0) continue;
        for (std::uint32_t a = block; a < block + 8; a += 2) {
            if (m[a] != signature[0] || m[a + 1] != signature[1]) continue;
            const std::uint32_t s = a >> 4;
            if (s == last_paragraph || s == platform::dos::program_code_segment) continue;
            last_paragraph = s;  // the first position with the word decides the paragraph
            bool match = true;
            for (std::uint32_t i = 0; i < virus::resident_match_length && match; ++i) {
                match = m[linear(s, (a & 0xF) + i)] == signature[i] &&
                        m[linear(s, (a & 0xF) + virus::resident_copy_distance + i)] == signature[i];
            }
            if (match) return s;
        }
    }
    return 0;
}

NOT_TRACED std::uint16_t word_at(std::uint32_t segment, std::uint32_t offset) {
    return static_cast<std::uint16_t>(expected[linear(segment, offset)] |
                                      (expected[linear(segment, offset + 1)] << 8));
}

NOT_TRACED void set_expected(std::uint32_t segment, std::uint32_t offset, std::uint8_t value) {
    const std::uint32_t a = linear(segment, offset);
    expected[a] = value;
    mark(a, 1);
}

// The disarming of the virus at segment v, on expected.
NOT_TRACED void model_disable(std::uint32_t v) {
    const std::uint32_t d = platform::dos::list_of_lists_segment;
    for (std::uint32_t offset = 0; offset < 0x10000; offset += 2) {
        if (word_at(d, offset) == v && word_at(d, offset - 2) == hook_entry) {
            for (std::uint32_t i = 0; i < 4; ++i)
                set_expected(d, offset - 2 + i, expected[linear(v, saved_vector + i)]);
            break;
        }
    }
    for (std::uint32_t i = 0; i < virus::signature_length; ++i) {
        set_expected(v, i, 0);
        set_expected(v, virus::resident_copy_distance + i, 0);
    }
    for (std::uint32_t i = 0; i < virus::patch_length; ++i) {
        set_expected(v, hook_entry + i, expected[linear(v, saved_vector - 1 + i)]);
    }
}

NOT_TRACED void check_image() {
    if (std::memcmp(memory, expected.data(), memory_size) == 0) return;
    for (std::uint32_t a = 0; a < memory_size; ++a) {
        if (memory[a] != expected[a]) {
            std::fprintf(stderr, "memory at %05X is %02X, expected %02X\n", a, memory[a],
                         expected[a]);
            break;
        }
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::unsetenv("VSCRUB_MEMORY_IMAGE");  // the memory starts as zeros, never from a file
    virus::form_signature(signature);
    hook_entry = virus::form_hook_entry();
    saved_vector = static_cast<std::uint16_t>(hook_entry + virus::form_vector_distance());
    memory = platform::dos::detail::load_memory();
    for (int kind = 0; kind < base_kinds; ++kind) {
        bases[kind].resize(memory_size);
        fill_base(kind, bases[kind].data());
    }
    expected.resize(memory_size);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    reader in{data, size};
    const std::uint32_t flags = in.u8();
    const bool report_only = (flags & 1) != 0;
    reset_image(static_cast<int>((flags >> 1) & 3));
    apply_edits(in);

    const std::uint32_t v = model_find();
    if (v != 0 && !report_only) model_disable(v);

    repair_module module;  // one run of the program
    module.set_report_only(report_only);
    module.scan_memory(work_buffer, temp_path);
    check_image();
    return 0;
}
