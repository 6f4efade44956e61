// The DOS services that vscrub expects, on a POSIX host.
//
// Each routine stands for one DOS or BIOS call (its function number in the comment) and keeps
// its contract: a DOS error code as result (0 = success), data in caller-owned buffers, no
// exceptions. Where the host differs from DOS the mapping is stated beside the routine.
//
// Host paths are used as they are: '/' is the separator, names are not folded to upper case
// (on a case-sensitive file system that would name other files), and every path lives in a
// 256-byte buffer (255 characters and the terminator).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dos {

// ---------------------------------------------------------------------------------------------
// Error codes (AX with the carry flag set).
constexpr int error_none = 0;
constexpr int error_file_not_found = 0x02;
constexpr int error_path_not_found = 0x03;
constexpr int error_too_many_files = 0x04;
constexpr int error_access_denied = 0x05;
constexpr int error_invalid_handle = 0x06;
constexpr int error_no_more_files = 0x12;
constexpr int error_write_fault = 0x1D;    // also a short write: the disk is full
constexpr int error_read_fault = 0x1E;
// Host additions.
constexpr int error_path_too_long = 0x100;       // would not fit a 256-byte path buffer
constexpr int error_already_entered = 0x101;     // directory met before (same device and inode)

constexpr std::size_t path_capacity = 256;  // 255 characters and the terminator

// ---------------------------------------------------------------------------------------------
// File attributes.
constexpr std::uint8_t attr_read_only = 0x01;  // host: the owner has no write permission
constexpr std::uint8_t attr_hidden = 0x02;     // host: the name starts with "."
constexpr std::uint8_t attr_system = 0x04;     // host: never set
constexpr std::uint8_t attr_volume = 0x08;     // host: never set
constexpr std::uint8_t attr_directory = 0x10;  // host: a real directory (never a link to one)
constexpr std::uint8_t attr_archive = 0x20;    // host: every regular file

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

// 3Dh open. Links are never followed and only regular files open (a FIFO, device or socket
// named like a program is refused, never waited on).
int open_file(const char* path, open_mode mode, file_handle& handle);
// 3Ch create with attributes: an existing file is emptied. A name that is a link, or a file
// with other hard links, is refused rather than emptied through it.
int create_file(const char* path, std::uint8_t attributes, file_handle& handle);
// 5Ah create unique file in directory (with or without a trailing separator); its path is
// returned in path.
int create_unique_file(const char* directory, std::uint8_t attributes, char (&path)[path_capacity],
                       file_handle& handle);
// 3Fh read at the handle's position; done = bytes read (0 at end of file).
int read_file(file_handle& handle, void* buffer, std::uint32_t count, std::uint32_t& done);
// 40h write at the handle's position; done = bytes written. A short write is error_write_fault.
int write_file(file_handle& handle, const void* buffer, std::uint32_t count, std::uint32_t& done);
// 42h seek. Host sizes are 64-bit.
int seek_file(file_handle& handle, std::int64_t offset, seek_origin origin,
              std::uint64_t& position);
// 68h commit: the file's data are on the disk when this returns.
int commit_file(file_handle& handle);
// 3Eh close. A failure here can be a late write error, and is reported as error_write_fault.
int close_file(file_handle& handle);
// 41h delete.
int delete_file(const char* path);
// 56h rename (replaces an existing target on the host, atomically).
int rename_file(const char* from, const char* to);
// 43h get and set attributes. Setting maps only the read-only bit (clear: the owner may write;
// set: nobody may write); hidden and system cannot be given to a host file and are ignored.
int get_attributes(const char* path, std::uint8_t& attributes);
int set_attributes(const char* path, std::uint8_t attributes);

// Host additions, for what DOS could not have:
// number of names (hard links) of an open file;
int link_count(const file_handle& handle, std::uint64_t& links);
// whether the directory holding path lets us delete and create names in it;
int check_replaceable(const char* path);
// give a new file the permission bits and (when we may) the owner of another one.
int copy_ownership(const file_handle& from, const file_handle& to);

// ---------------------------------------------------------------------------------------------
// 4Eh find first and 4Fh find next, with DOS attribute masks: normal, read-only and archive
// files always match; hidden, system and directory entries only when the mask has their bit.
// Symbolic links, devices, FIFOs and sockets are never returned; "." and ".." are returned as
// directories. The pattern is a directory, a separator and a name pattern ("*.*" matches every
// name, with or without a dot; '?' and '*' are wildcards otherwise).
//
// The entries of a directory are read once: the listing is kept, and the next find first on
// the same directory (the second pass of a walk) takes it instead of reading the directory
// again. A directory that was entered before under another path (same device and inode, as a
// bind mount can make) gives error_already_entered.
//
// The size, time and read-only bit of an entry are not filled in: they would cost a stat of
// every entry, and get_attributes or open_file give them for the entries that need them.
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

int find_first(const char* pattern, std::uint8_t mask, find_state& state);
int find_next(find_state& state);

// ---------------------------------------------------------------------------------------------
// 1 MiB of real-mode memory, addressed as segment:offset (an offset wraps inside its segment,
// a linear address beyond 1 MiB wraps to 0 as with the A20 line off).
//
// Nothing of DOS is resident on the host, so the memory starts as zeros. With the environment
// variable VSCRUB_MEMORY_IMAGE naming a 1,048,576-byte file it is loaded from that file at the
// first access, and write_back_memory() writes it back (only when it was changed), so that a
// test can plant a resident program and check what was changed.
constexpr std::uint32_t memory_size = 0x100000;
constexpr std::uint16_t list_of_lists_segment = 0x0116;  // where DOS keeps its tables here
constexpr std::uint16_t list_of_lists_offset = 0x0026;
constexpr std::uint16_t program_code_segment = 0x2E5A;   // where "our" code is loaded

namespace detail {
extern std::uint8_t* memory_bytes;  // null until the memory is first used
std::uint8_t* load_memory();
inline std::uint32_t linear_address(std::uint16_t segment, std::uint16_t offset) {
  return ((std::uint32_t{segment} << 4) + offset) & (memory_size - 1);
}
}  // namespace detail

inline std::uint8_t peek(std::uint16_t segment, std::uint16_t offset) {
  const std::uint8_t* m = detail::memory_bytes != nullptr ? detail::memory_bytes : detail::load_memory();
  return m[detail::linear_address(segment, offset)];
}
inline std::uint16_t peek_word(std::uint16_t segment, std::uint16_t offset) {
  const std::uint8_t* m = detail::memory_bytes != nullptr ? detail::memory_bytes : detail::load_memory();
  const std::uint32_t low = detail::linear_address(segment, offset);
  const std::uint32_t high = detail::linear_address(segment, static_cast<std::uint16_t>(offset + 1));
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
// Writes the memory back to VSCRUB_MEMORY_IMAGE when it was loaded from there and changed.
// Returns error_none, or error_write_fault with the image left as it was.
int write_back_memory();

// ---------------------------------------------------------------------------------------------
// 25h set vector 24h: the critical-error handler. On the host a failing call simply returns its
// error, which is what a handler answering "fail" gives DOS programs; the answer is recorded.
enum class critical_answer { ignore = 0, retry = 1, abort = 2, fail = 3 };
void set_critical_error_handler(critical_answer answer);

// ---------------------------------------------------------------------------------------------
// Console output. All of it goes to standard output, in order with the C library's printf.
// The bell (07h) rings only when standard output is a terminal; otherwise it is left out.
bool output_is_terminal();
void write_string(const char* text);  // 09h: text ending in '$'
void write_char(char c);               // 02h
void fast_write_char(char c);          // int 29h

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
// sequences (rows and columns from 0, as the BIOS counts); otherwise there is no screen and
// only the text itself is written, one line per write into video memory.
enum class display_kind { none, monochrome, colour };
display_kind video_display();
std::uint16_t video_segment();                                    // B000h or B800h
std::uint16_t video_cursor_shape();                               // 03h
void video_set_cursor_shape(std::uint16_t shape);                 // 01h (2000h: hidden)
void video_set_cursor(int row, int column);                       // 02h
void video_cursor_up(int rows);                                   // 03h then 02h: rows up, column 0
void video_scroll_up(int lines, std::uint8_t attribute, int top, int left, int bottom,
                     int right);                                  // 06h (0 lines: clear)
void video_write_text(int row, int column, const char* text, std::size_t count,
                      std::uint8_t attribute);                    // into B800h:(row*80+column)*2

// Timer channel 2 and the speaker: one tone of 1193180/divisor Hz; the terminal bell on a
// terminal, silent otherwise.
void speaker_tone(std::uint16_t divisor);

}  // namespace dos
