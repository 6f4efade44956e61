// Shared by the fmtio fuzz targets: values taken from the fuzzer's bytes, item lists of the
// kinds a format's data descriptors call for, the cost of one pass through a format, and
// scratch descriptors (a memfd, /dev/null) made once per process.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "fmtio/fmtio.h"
#include "fmtio/program.h"

namespace fuzzkit {

// Reads the fuzzer's bytes front to back; past the end everything is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
    std::uint8_t byte() { return i_ < n_ ? p_[i_++] : 0; }
    template <class T>
    T raw() {
        unsigned char b[sizeof(T)] = {};
        for (auto& c : b) c = byte();
        T v;
        std::memcpy(&v, b, sizeof v);
        return v;
    }
    std::string_view rest() const {
        return {reinterpret_cast<const char*>(p_) + i_, n_ - i_};
    }
    std::size_t left() const { return n_ - i_; }

private:
    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t i_ = 0;
};

[[noreturn]] inline void finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz finding: %s: %s\n", what, detail.c_str());
    std::abort();
}

// A real worth trying in a field: the awkward ones often, any bit pattern otherwise.
template <class Real>
Real pick_real(Bytes& in) {
    using L = std::numeric_limits<Real>;
    static constexpr Real special[] = {
        Real(0), -Real(0), L::infinity(), -L::infinity(), L::quiet_NaN(), -L::quiet_NaN(),
        L::max(), L::lowest(), L::min(), L::denorm_min(), -L::denorm_min(), Real(0.5),
        Real(-0.5), Real(9.9999995), Real(99.95), Real(-0.00049), Real(1e10), Real(1e-10),
        Real(0.05), Real(1296000), Real(123456789), Real(-1.5), Real(2.5), Real(359.99998)};
    const std::uint8_t how = in.byte();
    if (how < 96) return special[how % std::size(special)];
    if (how < 160) return static_cast<Real>(static_cast<std::int8_t>(in.byte())) / Real(8);
    return in.raw<Real>();
}

inline std::int32_t pick_int(Bytes& in) {
    static constexpr std::int32_t special[] = {0, -1, 1, 9, 10, -9, -10, 99, 100, -99, 123, -5,
                                               99999, -99999, INT32_MAX, INT32_MIN, 65535};
    const std::uint8_t how = in.byte();
    if (how < 64) return special[how % std::size(special)];
    if (how < 160) return static_cast<std::int8_t>(in.byte());
    return in.raw<std::int32_t>();
}

// Storage for up to ItemList::capacity items of every kind, and the list pointing into it.
struct Items {
    static constexpr std::size_t N = fmtio::ItemList::capacity;
    std::int16_t i16[N];
    std::int32_t i32[N];
    float r32[N];
    double r64[N];
    fmtio::TextCell text[N];
    fmtio::ItemList list;

    void clear() { list = fmtio::ItemList(); }
    // Appends one item of `kind` (its value from `in` when `values`, else a marker that a
    // read must overwrite or leave alone).
    void add(fmtio::Item::Kind kind, Bytes& in, bool values) {
        const std::size_t k = list.size();
        switch (kind) {
            case fmtio::Item::Kind::I16:
                i16[k] = values ? static_cast<std::int16_t>(pick_int(in)) : std::int16_t{-12345};
                list.add(i16[k]);
                break;
            case fmtio::Item::Kind::I32:
                i32[k] = values ? pick_int(in) : -123456789;
                list.add(i32[k]);
                break;
            case fmtio::Item::Kind::R32:
                r32[k] = values ? pick_real<float>(in) : -1.25e30f;
                list.add(r32[k]);
                break;
            case fmtio::Item::Kind::R64:
                r64[k] = values ? pick_real<double>(in) : -1.25e300;
                list.add(r64[k]);
                break;
            case fmtio::Item::Kind::Text:
                for (char& c : text[k].ch) c = values ? static_cast<char>(in.byte()) : '#';
                list.add(text[k]);
                break;
        }
    }
};

// The kind of item a data descriptor takes; `variant` picks between the kinds that fit.
inline fmtio::Item::Kind kind_for(fmtio::Op op, std::uint8_t variant) {
    switch (op) {
        case fmtio::Op::Int: return variant & 1 ? fmtio::Item::Kind::I16 : fmtio::Item::Kind::I32;
        case fmtio::Op::Fixed:
        case fmtio::Op::Exp: return variant & 1 ? fmtio::Item::Kind::R64 : fmtio::Item::Kind::R32;
        case fmtio::Op::DExp: return variant & 1 ? fmtio::Item::Kind::R32 : fmtio::Item::Kind::R64;
        default: return fmtio::Item::Kind::Text;
    }
}

// The data descriptors that `count` items meet, in order, following format control with
// its groups and the reversion rule; fewer when a pass takes no item. Bounded by `steps`
// node visits.
inline std::size_t descriptor_ops(const fmtio::Format& f, std::size_t count, fmtio::Op* ops,
                                  std::size_t steps = 200000) {
    const auto& p = f.program();
    struct Frame {
        std::uint32_t open, left;
    };
    Frame stack[32];
    int sp = 0;
    std::size_t k = 0;
    bool took = false;
    std::uint32_t pc = 0;
    for (std::size_t visit = 0; visit < steps && k < count; ++visit) {
        const fmtio::Node& nd = p.nodes[pc];
        switch (nd.op) {
            case fmtio::Op::Int:
            case fmtio::Op::Fixed:
            case fmtio::Op::Exp:
            case fmtio::Op::DExp:
            case fmtio::Op::Alpha:
                for (unsigned r = 0; r < nd.repeat && k < count; ++r) ops[k++] = nd.op;
                took = true;
                ++pc;
                break;
            case fmtio::Op::Open:
                if (sp == 32) return k;
                stack[sp++] = Frame{pc, nd.repeat};
                ++pc;
                break;
            case fmtio::Op::Close:
                if (--stack[sp - 1].left > 0) pc = stack[sp - 1].open + 1;
                else {
                    --sp;
                    ++pc;
                }
                break;
            case fmtio::Op::End:
                if (!took) return k;
                took = false;
                pc = p.reversion;
                sp = 0;
                break;
            default: ++pc; break;
        }
    }
    return k;
}

// Node visits (with repeats) of one pass through the format, saturating at `cap`: the
// work, and a bound on the records, of one pass.
inline std::uint64_t pass_cost(const fmtio::Format& f, std::uint64_t cap = 1u << 20) {
    const auto& nodes = f.program().nodes;
    struct Level {
        std::uint64_t sum;
        std::uint32_t repeat;
    };
    Level stack[32];
    int sp = 0;
    stack[0] = {0, 1};
    for (const fmtio::Node& nd : nodes) {
        std::uint64_t add = 0;
        switch (nd.op) {
            case fmtio::Op::Open:
                if (sp == 31) return cap;
                stack[++sp] = {1, nd.repeat};
                continue;
            case fmtio::Op::Close: {
                const std::uint64_t group = stack[sp].sum * stack[sp].repeat;
                --sp;
                add = group;
                break;
            }
            case fmtio::Op::Skip:
            case fmtio::Op::Text: add = 1; break;
            case fmtio::Op::End: add = 1; break;
            default: add = nd.repeat; break;
        }
        stack[sp].sum = stack[sp].sum + add > cap ? cap : stack[sp].sum + add;
    }
    return stack[0].sum;
}

// An anonymous in-memory file, made once: a regular file, so a unit reading it never
// waits. Each use starts it afresh.
inline int scratch_memfd(const char* name) {
    int fd = ::memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) finding("setup", "memfd_create failed");
    return fd;
}

inline void refill(int fd, std::string_view bytes) {
    if (::ftruncate(fd, 0) != 0) finding("setup", "ftruncate failed");
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t k = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (k <= 0) finding("setup", "pwrite failed");
        done += static_cast<std::size_t>(k);
    }
    ::lseek(fd, 0, SEEK_SET);
}

inline std::string contents(int fd) {
    std::string s;
    char buf[65536];
    off_t at = 0;
    for (;;) {
        ssize_t k = ::pread(fd, buf, sizeof buf, at);
        if (k <= 0) break;
        s.append(buf, static_cast<std::size_t>(k));
        at += k;
    }
    return s;
}

}  // namespace fuzzkit
