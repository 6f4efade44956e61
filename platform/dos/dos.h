// The DOS services that vscrub expects, on a POSIX host.
//
// Each routine stands for one DOS or BIOS call (its function number in the comment) and keeps
// its contract: a DOS error code as result (0 = success), data in caller-owned buffers, no
// exceptions. Where the host differs from DOS the mapping is stated beside the routine.
//
// Host paths are used as they are: '/' is the separator, names are not folded to upper case
// (on a case-sensitive file system that would name other files), and every path lives in a
// 256-byte buffer (255 characters and the terminator). Files are named by a directory handle
// and a name in it, not by a path (see directory_handle).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::dos {

// ---------------------------------------------------------------------------------------------
// Error codes (AX with the carry flag set).
constexpr int error_none = 0;
constexpr int error_invalid_function = 0x01;  // also: the file system cannot do it
constexpr int error_file_not_found = 0x02;
constexpr int error_path_not_found = 0x03;
constexpr int error_too_many_files = 0x04;
constexpr int error_access_denied = 0x05;
constexpr int error_invalid_handle = 0x06;
constexpr int error_no_more_files = 0x12;
constexpr int error_write_fault = 0x1D;  // also a short write: the disk is full
constexpr int error_read_fault = 0x1E;
constexpr int error_file_exists = 0x50;
// Host additions.
constexpr int error_path_too_long = 0x100;  // would not fit a 256-byte path buffer
constexpr int error_link = 0x102;           // a symbolic link where a file or directory must be
constexpr int error_not_directory = 0x103;  // a file where a directory must be

constexpr std::size_t path_capacity = 256;  // 255 characters and the terminator

// 59h get extended error: the host's own words for the last failed call ("Permission denied").
const char* extended_error_text();

// ---------------------------------------------------------------------------------------------
// File attributes, as find first and next give them.
constexpr std::uint8_t attr_read_only = 0x01;  // host: never set by find (it would cost a stat)
constexpr std::uint8_t attr_hidden = 0x02;     // host: the name starts with "."
constexpr std::uint8_t attr_system = 0x04;     // host: never set
constexpr std::uint8_t attr_volume = 0x08;     // host: never set
constexpr std::uint8_t attr_directory = 0x10;  // host: a real directory (never a link to one)
constexpr std::uint8_t attr_archive = 0x20;    // host: every regular file

// ---------------------------------------------------------------------------------------------
// Directories held open (a host addition: DOS named every file by its whole path). A walk
// opens each directory relative to its parent's handle and each file relative to its
// directory's, never through a symbolic link, so that a name swapped for a link at any moment
// cannot lead it anywhere else; every change to a file goes through these handles too.
struct directory_handle {
    int fd = -1;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool is_open() const { return fd >= 0; }
};

// A directory named by the user (a link there is followed, as the user typed it).
int open_directory(const char* path, directory_handle& directory);
// The subdirectory name of parent; a symbolic link is error_link, never followed.
int open_subdirectory(const directory_handle& parent, const char* name,
                      directory_handle& directory);
int close_directory(directory_handle& directory);
// Whether we may create, rename and delete names in the directory.
int check_replaceable(const directory_handle& directory);

// ---------------------------------------------------------------------------------------------
// Handles. DOS keeps the file position in its handle table; so do we, and reads and writes at
// that position, so that a seek costs no system call unless it must learn the file's end.
struct file_handle {
    int fd = -1;
    std::uint64_t position = 0;
    std::uint64_t size = 0;  // learnt when the file is opened, kept up to date by our writes
    bool is_open() const { return fd >= 0; }
};

enum class open_mode { read_only = 0, write_only = 1, read_write = 2 };
enum class seek_origin { start = 0, current = 1, end = 2 };

// What identifies a file and tells whether it changed: device and inode, size, change time
// (any write, truncation, new link or change of owner or mode moves it).
struct file_status {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::uint64_t links = 0;
    std::int64_t changed_seconds = 0;
    std::int64_t changed_nanoseconds = 0;
    std::uint32_t mode = 0;  // permission and set-id bits (07777)
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    bool regular = false;
    bool link = false;  // a symbolic link (only a name's status can be one)
    bool same_file(const file_status& o) const { return device == o.device && inode == o.inode; }
    bool same_state(const file_status& o) const {
        return same_file(o) && size == o.size && changed_seconds == o.changed_seconds &&
               changed_nanoseconds == o.changed_nanoseconds;
    }
};

// 3Dh open name in directory. Links are never followed (error_link) and only regular files
// open (a FIFO, device or socket named like a program is refused, never waited on).
int open_file(const directory_handle& directory, const char* name, open_mode mode,
              file_handle& handle);
// 5Ah create unique file: a new file in directory whose name is prefix and a unique ending
// (given back in name), created exclusively (never an existing file, never through a link),
// read and write for its owner alone. Until it is renamed or deleted, a signal that ends the
// program (Ctrl-C, a hang-up, a broken pipe) deletes it.
int create_unique_file(const directory_handle& directory, const char* prefix,
                       char (&name)[path_capacity], file_handle& handle);
// 3Fh read at the handle's position; done = bytes read (0 at end of file).
int read_file(file_handle& handle, void* buffer, std::uint32_t count, std::uint32_t& done);
// 40h write at the handle's position; done = bytes written. A short write is error_write_fault.
int write_file(file_handle& handle, const void* buffer, std::uint32_t count, std::uint32_t& done);
// 40h with a count of 0: the file ends at the handle's position (cut, or grown by a hole).
int set_file_end(file_handle& handle);
// 42h seek. Host sizes are 64-bit.
int seek_file(file_handle& handle, std::int64_t offset, seek_origin origin,
              std::uint64_t& position);
// The next stretch of data at or after from, [start, end); error_no_more_files past the last
// one. A file system that keeps no holes gives the whole file as one stretch.
int next_data(const file_handle& handle, std::uint64_t from, std::uint64_t& start,
              std::uint64_t& end);
// 68h commit: the file's data are on the disk when this returns.
int commit_file(file_handle& handle);
// 3Eh close. A failure here can be a late write error, and is reported as error_write_fault.
int close_file(file_handle& handle);
// The status of an open file, and of a name in a directory (a link is described, not followed).
int get_file_status(const file_handle& handle, file_status& status);
int get_name_status(const directory_handle& directory, const char* name, file_status& status);
// 41h delete name in directory.
int delete_file(const directory_handle& directory, const char* name);
// 56h rename inside one directory (replaces an existing target, atomically).
int rename_file(const directory_handle& directory, const char* from, const char* to);
// The two names of directory exchanged atomically; error_invalid_function where the file
// system cannot.
int exchange_files(const directory_handle& directory, const char* first, const char* second);

// What copy_attributes could not give the new file.
struct attributes_not_kept {
    bool owner = false;
    bool group = false;
    bool mode = false;     // some permission or set-id bits
    std::string extended;  // names of extended attributes, separated by ", "
    bool any() const { return owner || group || mode || !extended.empty(); }
};
// Whether a copy of the open file may be given its owner and mode: we own it, or we are the
// superuser (error_access_denied otherwise).
int check_owner(const file_handle& handle);
// Gives to the new file the owner, group, permission and set-id bits and the extended
// attributes (user.*, security.capability, ACLs; security labels are the system's own) of
// from, as far as we may; what could not be given is in not_kept.
void copy_attributes(const file_handle& from, const file_handle& to, attributes_not_kept& not_kept);

// ---------------------------------------------------------------------------------------------
// 4Eh find first and 4Fh find next over an open directory, with DOS attribute masks: normal,
// read-only and archive files always match; hidden, system and directory entries only when
// the mask has their bit. Symbolic links, devices, FIFOs and sockets are never returned; "."
// and ".." are returned as directories. The name pattern "*.*" matches every name, with or
// without a dot; '?' and '*' are wildcards otherwise.
//
// The entries of a directory are read once: the listing is kept, and the next find first on
// the same directory (the second pass of a walk) takes it instead of reading it again.
struct directory_listing;

struct find_entry {
    std::uint8_t attributes = 0;
    char name[path_capacity] = {};
};

struct find_state {
    std::shared_ptr<const directory_listing> listing;
    std::size_t next = 0;
    std::uint8_t mask = 0;
    std::string name_pattern;
    find_entry found;
};

int find_first(const directory_handle& directory, const char* name_pattern, std::uint8_t mask,
               find_state& state);
int find_next(find_state& state);

// ---------------------------------------------------------------------------------------------
// 1 MiB of real-mode memory, addressed as segment:offset (an offset wraps inside its segment,
// a linear address beyond 1 MiB wraps to 0 as with the A20 line off).
//
// Nothing of DOS is resident on the host, so the memory starts as zeros. With the environment
// variable VSCRUB_MEMORY_IMAGE naming a 1,048,576-byte file it is loaded from that file at the
// first access, and write_back_memory() writes it back (only when it was changed), so that a
// test can plant a resident program and check what was changed. A symbolic link there is not
// used (memory starts empty, and nothing is written through it).
constexpr std::uint32_t memory_size = 0x100000;
constexpr std::uint16_t list_of_lists_segment = 0x0116;  // where DOS keeps its tables here
constexpr std::uint16_t list_of_lists_offset = 0x0026;
constexpr std::uint16_t program_code_segment = 0x2E5A;  // where "our" code is loaded

namespace detail {
extern std::uint8_t* memory_bytes;  // null until the memory is first used
std::uint8_t* load_memory();
inline std::uint32_t linear_address(std::uint16_t segment, std::uint16_t offset) {
    return ((std::uint32_t{segment} << 4) + offset) & (memory_size - 1);
}
}  // namespace detail

inline std::uint8_t peek(std::uint16_t segment, std::uint16_t offset) {
    const std::uint8_t* m =
        detail::memory_bytes != nullptr ? detail::memory_bytes : detail::load_memory();
    return m[detail::linear_address(segment, offset)];
}
inline std::uint16_t peek_word(std::uint16_t segment, std::uint16_t offset) {
    const std::uint8_t* m =
        detail::memory_bytes != nullptr ? detail::memory_bytes : detail::load_memory();
    const std::uint32_t low = detail::linear_address(segment, offset);
    const std::uint32_t high =
        detail::linear_address(segment, static_cast<std::uint16_t>(offset + 1));
    return static_cast<std::uint16_t>(m[low] | (m[high] << 8));
}
void poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
void poke_word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value);
// Compares count bytes at segment:offset with bytes; true when equal.
bool memory_equals(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* bytes,
                   std::size_t count);
// The code segment of the running program (CS).
std::uint16_t code_segment();
// 52h get list of lists: ES:BX.
void get_list_of_lists(std::uint16_t& segment, std::uint16_t& offset);
// CLI and STI: nothing can interrupt a host process inside our simulated memory.
void disable_interrupts();
void enable_interrupts();
// Writes the memory back to VSCRUB_MEMORY_IMAGE when it was loaded from there and changed:
// into a new file beside it, created exclusively, then renamed over it (when the name still
// holds the image that was loaded). Returns error_none, or error_write_fault with the image
// left as it was.
int write_back_memory();

// ---------------------------------------------------------------------------------------------
// 25h set vector 24h: the critical-error handler. On the host a failing call simply returns its
// error, which is what a handler answering "fail" gives DOS programs; the answer is recorded.
enum class critical_answer { ignore = 0, retry = 1, abort = 2, fail = 3 };
void set_critical_error_handler(critical_answer answer);

// ---------------------------------------------------------------------------------------------
// Console output. All of it goes to standard output, in order with the C library's printf.
// On a terminal it is written as it is; otherwise (a file, a pipe) it is a plain log: carriage
// returns and bells are left out, so that every line ends in a line feed alone.
bool output_is_terminal();
void write_text(const char* text, std::size_t count);  // the C library's stdout
void write_string(const char* text);                   // 09h: text ending in '$'
void write_char(char c);                               // 02h
void fast_write_char(char c);                          // int 29h

// BIOS keyboard, int 16h function 0: waits for one key and gives its scan code and character.
// On a terminal the key is read in raw mode (no Enter needed; the terminal is restored after
// each key and on every way out); otherwise one byte is read from standard input. At the end
// of input the key is N (scan code 31h), so that a question needing an answer declines.
struct key {
    std::uint8_t scan = 0;
    std::uint8_t ascii = 0;
};
key read_key();
// Scan code of the key that sends this character (0 when no key of the PC keyboard does).
std::uint8_t scan_code_of(unsigned char c);

// ---------------------------------------------------------------------------------------------
// BIOS video, int 10h, and direct writes to video memory. On a terminal these are ANSI
// sequences; otherwise there is no screen and only the text itself is written, one line per
// write into video memory. The host terminal may have any height and holds what the user had
// on it before: the program writes at the cursor's row, never at a fixed row.
enum class display_kind { none, monochrome, colour };
display_kind video_display();
std::uint16_t video_segment();                     // B000h or B800h
std::uint16_t video_cursor_shape();                // 03h
void video_set_cursor_shape(std::uint16_t shape);  // 01h (2000h: hidden)
void video_cursor_up(int rows);                    // 03h then 02h: rows up, column 0
// Into video memory at the cursor's row from column 0, the cursor left where it was.
void video_write_line(const char* text, std::size_t count, std::uint8_t attribute);

// Timer channel 2 and the speaker: one tone of 1193180/divisor Hz; the terminal bell on a
// terminal, silent otherwise.
void speaker_tone(std::uint16_t divisor);

namespace detail {
// The handlers that put the terminal back and delete the files of create_unique_file when a
// signal ends the program; installed once, on the first need.
void install_signal_handlers();
// Async-signal-safe: deletes every file created by create_unique_file and still held.
void delete_files_of_ours();
}  // namespace detail

}  // namespace platform::dos
