// Arbitrary bytes as the records that horo's and ephem's input statements read.
//
//   byte 0   the format: one of the programs' texts (mostly the input ones) or a few that
//            reach the rest of the input notation (wide A, nX past the record, w.d fields)
//   byte 1   how: bit 0 a disk file unit or else a device unit (bit 7: the narrow read on
//            the console itself, standard input), bits 1-2 one to three statements in a
//            row, bit 3 items of arbitrary kinds (mismatches), bits 4-7 the choice
//            between the integer and real kinds that fit
//   byte 2   the number of items
//   rest     the bytes of the file / the keyboard's input
//
// Each input is read twice, once with the chosen items and once with every I16 widened to
// I32 and every R32 to R64. Either read must end with its values or a clean IoError of
// the input kinds. The wide read can hold whatever the narrow one can: when the narrow one
// succeeds, the wide one does too, with the same integers and text and the same reals to
// within the float's rounding; when only the wide one succeeds, one of its values must be
// out of a narrow item's range.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fmtio_read/fuzz_items.h"
#include "platform/console/devices.h"

namespace {

struct NamedFormat {
    const char* where;
    const char* text;
};

constexpr NamedFormat kProgramFormats[] = {
#include "fuzz/fmtio_read/program_formats.inc"
};

// The input statements of the programs, chosen more often than the rest.
constexpr const char* kInputFormats[] = {
    "(6A4)", "(2I2,I4,I1)", "(3I2,3I1)", "(2(I4,I2))", "(A1)",
    ("(1X,I1/,1X,I2/,1X,I2/,1X,I4/,1X,I2/,1X,I2/,               "
     "10(1X,E16.8/),34(1X,D28.16/),1X,A24)"),
};

// The rest of the input notation: a wide A keeps its rightmost four characters, X and
// fields beyond the record's end read blanks, F/E/D with implied decimals, reversion to
// a group, a repeated slash, the widest fields.
constexpr const char* kNotationFormats[] = {
    "(A,2X,A1,A8,A3)",       "(F8.3,E12.4,D10.2,I3)", "(I2,2(F6.2,1X)/(E9.3,A2))",
    "(1000X,I5,F9.0)",       "(3/I3,2/A4)",           "(I1024)",
    "(F1024.255)",           "(A1024,E1024.5)",       "(2X,'ABC',I4,4HWXYZ,F3.1)",
    "(I1,(I1,(F2.1,(D3.2))))",
};

struct Outcome {
    bool ok = true;
    fmtio::ErrorKind kind{};
    long line = 0;
};

[[noreturn]] void wrong(const char* what, const std::string& format, std::size_t item) {
    fuzzkit::finding(what, "format " + format + ", item " + std::to_string(item));
}

fmtio::Item::Kind widened(fmtio::Item::Kind k) {
    if (k == fmtio::Item::Kind::I16) return fmtio::Item::Kind::I32;
    if (k == fmtio::Item::Kind::R32) return fmtio::Item::Kind::R64;
    return k;
}

std::string g_dir;
std::string g_file;
int g_keys[2] = {-1, -1};  // the device units' input, one each

constexpr int kUnits[2] = {7, 8};

// Connects reader r (0 narrow, 1 wide) to the bytes: the file, the console itself (its
// memfd is standard input) or a device on its memfd.
void connect(int r, bool disk, bool console) {
    if (disk) {
        fmtio::open_unit(kUnits[r], g_file);
    } else if (console && r == 0) {
        ::lseek(STDIN_FILENO, 0, SEEK_SET);
        platform::console::reset_console_input();
        fmtio::open_unit(kUnits[r], "CON");
    } else {
        ::lseek(g_keys[r], 0, SEEK_SET);
        fmtio::open_device_unit(kUnits[r], "CON", g_keys[r], -1);
    }
}

// One statement of reader r with the kinds `kinds`; the values stay in `items`.
Outcome read_once(int r, const fmtio::Format& format, const std::vector<fmtio::Item::Kind>& kinds,
                  fuzzkit::Items& items) {
    items.clear();
    fuzzkit::Bytes none(nullptr, 0);
    for (fmtio::Item::Kind k : kinds) items.add(k, none, false);
    Outcome out;
    try {
        fmtio::read_items(kUnits[r], format, items.list);
    } catch (const fmtio::IoError& e) {
        out.ok = false;
        out.kind = e.kind();
        out.line = e.line();
        if (e.kind() != fmtio::ErrorKind::DataFormat && e.kind() != fmtio::ErrorKind::EndOfFile &&
            e.kind() != fmtio::ErrorKind::LineTooLong)
            fuzzkit::finding("unexpected error kind", e.report() + " reading " + format.text());
        if (e.line() < 1) fuzzkit::finding("error without a record number", e.report());
    }
    return out;
}

// Compares one statement's narrow read (a) with its wide read (b).
void compare(const std::string& text, const std::vector<fmtio::Item::Kind>& narrow,
             const Outcome& na, const fuzzkit::Items& a, const Outcome& wd, const fuzzkit::Items& b) {
    const std::size_t count = narrow.size();
    if (!wd.ok && na.ok) wrong("a narrow read succeeded where the wide one failed", text, 0);
    if (wd.ok && na.ok) {
        for (std::size_t i = 0; i < count; ++i) {
            switch (narrow[i]) {
                case fmtio::Item::Kind::I16:
                    if (a.i16[i] != b.i32[i]) wrong("I16 and I32 read differently", text, i);
                    break;
                case fmtio::Item::Kind::I32:
                    if (a.i32[i] != b.i32[i]) wrong("I32 read differently twice", text, i);
                    break;
                case fmtio::Item::Kind::R32: {
                    const double d = b.r64[i];
                    const float f = a.r32[i];
                    const float nearest = static_cast<float>(d);
                    // Rounding the decimal twice (to double, then float) may move it one
                    // float unit.
                    if (f != nearest && std::nextafter(f, nearest) != nearest)
                        wrong("R32 and R64 read differently", text, i);
                    if (std::signbit(f) != std::signbit(d)) wrong("R32 and R64 signs differ", text, i);
                    break;
                }
                case fmtio::Item::Kind::R64:
                    if (std::memcmp(&a.r64[i], &b.r64[i], sizeof(double)) != 0)
                        wrong("R64 read differently twice", text, i);
                    break;
                case fmtio::Item::Kind::Text:
                    if (!(a.text[i] == b.text[i])) wrong("text read differently", text, i);
                    break;
            }
        }
    }
    if (wd.ok && !na.ok) {
        if (na.kind != fmtio::ErrorKind::DataFormat)
            wrong("only the narrow read failed, not with a data format error", text, 0);
        bool out_of_range = false;
        for (std::size_t i = 0; i < count; ++i) {
            if (narrow[i] == fmtio::Item::Kind::I16 && (b.i32[i] < INT16_MIN || b.i32[i] > INT16_MAX))
                out_of_range = true;
            if (narrow[i] == fmtio::Item::Kind::R32 && std::isinf(static_cast<float>(b.r64[i])))
                out_of_range = true;
        }
        if (!out_of_range) wrong("the narrow read failed on values that fit it", text, 0);
    }
    if (!wd.ok && !na.ok && na.line > wd.line)
        wrong("the narrow read failed on a later record than the wide one", text, 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char tmpl[] = "/tmp/fuzz_fmtio_read.XXXXXX";
    if (::mkdtemp(tmpl) == nullptr) fuzzkit::finding("setup", "mkdtemp failed");
    g_dir = tmpl;
    g_file = g_dir + "/RECORDS.DAT";
    g_keys[0] = fuzzkit::scratch_memfd("keys");
    if (::dup2(g_keys[0], STDIN_FILENO) < 0) fuzzkit::finding("setup", "dup2 onto 0 failed");
    g_keys[1] = fuzzkit::scratch_memfd("keys");
    std::atexit([] {
        std::remove(g_file.c_str());
        ::rmdir(g_dir.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzkit::Bytes in(data, size);
    const std::uint8_t choice = in.byte();
    const std::uint8_t how = in.byte();
    const std::uint8_t count_byte = in.byte();

    constexpr std::size_t n_in = std::size(kInputFormats);
    constexpr std::size_t n_notation = std::size(kNotationFormats);
    constexpr std::size_t n_program = std::size(kProgramFormats);
    const char* text;
    if (choice < 128) text = kInputFormats[choice % n_in];
    else if (choice < 160) text = kNotationFormats[choice % n_notation];
    else text = kProgramFormats[choice % n_program].text;
    static std::vector<std::unique_ptr<fmtio::Format>> parsed(n_in + n_notation + n_program);
    // Parsed once per text, as the programs do (their output plans are kept with them).
    const std::size_t slot = choice < 128   ? choice % n_in
                             : choice < 160 ? n_in + choice % n_notation
                                            : n_in + n_notation + choice % n_program;
    if (!parsed[slot]) parsed[slot] = std::make_unique<fmtio::Format>(text);
    const fmtio::Format& format = *parsed[slot];

    const bool disk = how & 1;
    const bool console = how & 0x80;
    const int statements = 1 + (how >> 1 & 3) % 3;
    const bool any_kinds = how & 8;
    const std::size_t count = count_byte < 192 ? count_byte % 48 : count_byte;

    std::vector<fmtio::Item::Kind> narrow(count), wide(count);
    fmtio::Op ops[fuzzkit::Items::N];
    const std::size_t described = fuzzkit::descriptor_ops(format, count, ops);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t variant = static_cast<std::uint8_t>(how >> 4 ^ i);
        if (any_kinds) narrow[i] = static_cast<fmtio::Item::Kind>(in.byte() % 5);
        else narrow[i] = i < described ? fuzzkit::kind_for(ops[i], variant) : fmtio::Item::Kind::Text;
        wide[i] = widened(narrow[i]);
    }

    const std::string_view records = in.rest();
    for (int fd : g_keys) fuzzkit::refill(fd, records);
    if (disk) {
        std::FILE* f = std::fopen(g_file.c_str(), "wb");
        if (f == nullptr || std::fwrite(records.data(), 1, records.size(), f) != records.size() ||
            std::fclose(f) != 0)
            fuzzkit::finding("setup", "cannot write the record file");
    }

    static fuzzkit::Items a, b;
    try {
        connect(0, disk, console);
        connect(1, disk, console);
    } catch (const fmtio::IoError& e) {
        fuzzkit::finding("setup", e.report());
    }
    for (int st = 0; st < statements; ++st) {
        const Outcome na = read_once(0, format, narrow, a);
        const Outcome wd = read_once(1, format, wide, b);
        compare(text, narrow, na, a, wd, b);
        if (!na.ok || !wd.ok) break;
    }
    fmtio::abandon_units();
    return 0;
}
