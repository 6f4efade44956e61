// fmtio: formatted record input/output driven by format texts in the edit-descriptor
// notation of ANSI X3.9-1978 chapter 13 (Iw, Fw.d, Ew.d, Dw.d, Aw, nX, 'text', nH, /,
// repeat counts and nested groups, the reversion rule).
//
// Units are small integers connected by open_unit to a device ("CON", "LPT1") or to a
// disk file. Every write_record / read_record is a complete statement: it writes or reads
// whole records and leaves nothing half-done between calls.
//
// Errors are reported by throwing IoError; a program's main catches it, writes
// IoError::report() to the standard error stream and exits with a non-zero status.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace fmtio {

// A 4-character text cell: one 32-bit word holding four characters, leftmost first.
struct TextCell {
    char ch[4] = {' ', ' ', ' ', ' '};

    // The first four characters of `s`, blank-padded on the right.
    static constexpr TextCell of(std::string_view s) {
        TextCell c;
        for (std::size_t i = 0; i < 4 && i < s.size(); ++i) c.ch[i] = s[i];
        return c;
    }
    constexpr std::string_view view() const { return {ch, 4}; }
    friend constexpr bool operator==(const TextCell&, const TextCell&) = default;
};

// Splits a stored literal into N cells of four characters (blank-padded), as the tables of
// names are kept: cells<14>("SURYCHANKUJA...").
template <std::size_t N>
constexpr auto cells(std::string_view text) {
    struct Cells {
        TextCell c[N];
    } out{};
    for (std::size_t i = 0; i < N; ++i)
        out.c[i] = TextCell::of(i * 4 < text.size() ? text.substr(i * 4) : std::string_view{});
    return out;
}

// Kinds of input/output error; error_text gives the words of each.
enum class ErrorKind {
    HardData,
    DeviceName,
    Operation,
    FileSystem,
    DeviceOffline,
    LostFile,
    FileName,
    DeviceFull,
    UnknownDevice,
    FileNotFound,
    ProtectedFile,
    FileInUse,
    FileNotOpen,
    DataFormat,
    LineTooLong,
    Locking,
    ListDirected,
    Blocking,
    EndOfFile,  // "End of file": input ended before the statement was satisfied (code -1)
};
const char* error_text(ErrorKind kind);

class IoError : public std::runtime_error {
public:
    IoError(ErrorKind kind, int unit, std::string file_name, long line, int status = 0);
    ErrorKind kind() const { return kind_; }
    int unit() const { return unit_; }
    const std::string& file_name() const { return file_name_; }
    long line() const { return line_; }  // record number within the unit, 0 when none
    int status() const { return status_; }  // the system's errno, 0 when none
    // The stop report, e.g.
    //   ? Error: Unit 5, File CON - Data format Error Code 14, Status 0 Line 2
    // (codes: the kinds' positions 1 to 18 in the order above; end of file -1).
    std::string report() const;

private:
    ErrorKind kind_;
    int unit_;
    std::string file_name_;
    long line_;
    int status_;
};

// A parsed format text. Parse once (e.g. a function-local static) and reuse: every record
// a program writes goes through one of these. A malformed text throws std::invalid_argument.
class Format {
public:
    explicit Format(std::string_view text);
    ~Format();
    Format(Format&&) noexcept;
    Format& operator=(Format&&) noexcept;
    Format(const Format&) = delete;
    Format& operator=(const Format&) = delete;

    const std::string& text() const;
    struct Program;  // parsed form, private to the engine
    const Program& program() const { return *program_; }

private:
    std::unique_ptr<Program> program_;
};

// One transferred value. Output items point at the caller's values for the duration of the
// statement; input items point at the variables to fill.
struct Item {
    enum class Kind : std::uint8_t { I16, I32, R32, R64, Text };
    Kind kind;
    void* ptr;
};

// Fixed-capacity item list (no allocation per statement). The kinds are kept apart from
// the pointers, so that a statement's kinds can be compared with its plan's at once.
class ItemList {
public:
    static constexpr std::size_t capacity = 256;

    void add(const std::int16_t& v) { push(Item::Kind::I16, &v); }
    void add(const std::int32_t& v) { push(Item::Kind::I32, &v); }
    void add(const float& v) { push(Item::Kind::R32, &v); }
    void add(const double& v) { push(Item::Kind::R64, &v); }
    void add(const TextCell& v) { push(Item::Kind::Text, &v); }
    void add(std::span<const TextCell> v) {
        for (const TextCell& c : v) add(c);
    }
    void add(std::span<TextCell> v) {
        for (const TextCell& c : v) add(c);
    }
    template <std::size_t N>
    void add(const TextCell (&v)[N]) {
        for (const TextCell& c : v) add(c);
    }
    template <std::size_t N>
    void add(const std::array<TextCell, N>& v) {
        for (const TextCell& c : v) add(c);
    }

    std::size_t size() const { return size_; }
    Item operator[](std::size_t i) const { return Item{kinds_[i], ptrs_[i]}; }
    const Item::Kind* kinds() const { return kinds_; }
    void* const* pointers() const { return ptrs_; }

private:
    void push(Item::Kind k, const void* p) {
        if (size_ == capacity) throw std::length_error("fmtio: more than 256 items in one statement");
        kinds_[size_] = k;
        ptrs_[size_] = const_cast<void*>(p);
        ++size_;
    }
    std::size_t size_ = 0;
    Item::Kind kinds_[capacity];
    void* ptrs_[capacity];
};

// Connects `unit` to a device or a disk file in the current directory.
//   "CON"  : the console; input is standard input (one line a record, end of file is end of
//            input), output is standard output, with carriage control.
//   "LPT1" : the printer; a file whose path is $HORO_PRINTER ("-" is standard output),
//            by default LPT1.PRN in the current directory, created afresh on connection;
//            carriage control rendered as a line printer (and POSIX asa) does.
//   other  : a disk file. Input accepts LF or CR LF record ends. Output records end with
//            CR LF and are written to a temporary file beside the target, renamed into
//            place by close_unit; a unit left unclosed (an error stop) leaves any earlier
//            file of that name untouched.
//
// Units are numbered 0 to 255. Connecting a connected unit closes it first. An I/O statement on
// a unit that is not connected is a "File not open" error.
void open_unit(int unit, std::string_view name);
// Disconnects `unit` (nothing when not connected): device output is flushed, disk output is
// committed (the temporary file renamed over the target; a failure throws IoError).
void close_unit(int unit);
// Disconnects every unit without committing pending disk output (temporary files removed).
void abandon_units();

// For tests: connects `unit` as a device named `name` (shown in error reports) whose input is
// read from `input_fd` and whose output, rendered with carriage control, goes to
// `output_fd` (either may be -1 for none). The descriptors stay the caller's to close, after
// the unit is closed.
void open_device_unit(int unit, std::string_view name, int input_fd, int output_fd);

// For a caller that keeps what a device unit prints (horo's pictures of the sheets): from
// now on every byte the unit sends to its device is appended to *copy too (nullptr stops
// it). The copy is complete after update_output_copy(unit); the device's output is the
// same byte for byte, written when it always was. Nothing for a unit without device output.
void copy_output(int unit, std::string* copy);
void update_output_copy(int unit);

// For a batch run that nobody watches: the unit's device output hands each full buffer to a
// thread that writes it while the program goes on. The bytes are the same; a failed write
// stops the program at the unit's next full buffer or at its close instead of at once.
// Nothing for a unit without device output, or whose device shares its file with another.
void write_behind(int unit);

// Whether `unit` reads the keyboard and the keyboard is a terminal (an operator, not a
// file or a pipe).
bool unit_is_terminal(int unit);

void write_items(int unit, const Format& format, const ItemList& items);
void read_items(int unit, const Format& format, const ItemList& items);

template <class... Args>
void write_record(int unit, const Format& format, const Args&... args) {
    ItemList list;
    (list.add(args), ...);
    write_items(unit, format, list);
}

namespace detail {
template <class T>
struct is_cell_span : std::false_type {};
template <std::size_t E>
struct is_cell_span<std::span<TextCell, E>> : std::true_type {};
// A read fills its items: each must be a modifiable variable (or a span of cells).
template <class A>
inline constexpr bool readable_item =
    is_cell_span<std::remove_cvref_t<A>>::value ||
    (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>);
}  // namespace detail

template <class... Args>
void read_record(int unit, const Format& format, Args&&... args) {
    static_assert((detail::readable_item<Args> && ...),
                  "read_record items must be modifiable variables or spans of TextCell");
    ItemList list;
    (list.add(args), ...);
    read_items(unit, format, list);
}

// Runs a program's main body. An IoError escaping it ends the program as the engine's stop
// does: pending disk output is abandoned, report() goes to the standard error stream and
// the result is kExitIoError. Otherwise every unit is closed (disk output committed) and the
// body's own result is returned.
inline constexpr int kExitIoError = 2;
int run_main(const std::function<int()>& body);

}  // namespace fmtio
