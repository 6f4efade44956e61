// Detection and repair of DH2, in memory and in program files.
//
// Not built: the guard against tracing that the DOS program installed at start (it kept a
// debugger from stepping through the code); a debugger guard has no place on a user's POSIX
// machine.
#include "vscrub/repair.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"
#include "vscrub/virus.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The module's data.

std::uint8_t* work_buffer = nullptr;
const char* temp_path = nullptr;

// Held inverted until scan_memory turns it back.
std::uint8_t virus_signature[virus::signature_length] = {};
bool signature_formed = false;

std::uint8_t saved_header[virus::header_length] = {};
std::uint64_t file_size = 0;
dos::file_handle infected_file;
dos::file_handle temporary_file;
bool temporary_created = false;  // by this rebuild: only then is it ours to delete

// Scan code of the last accepted Y or A; "all" (1Eh) once A was pressed.
constexpr std::uint8_t scan_y = 0x15;
constexpr std::uint8_t scan_a = 0x1E;
constexpr std::uint8_t scan_n = 0x31;
std::uint8_t answer_key = 0;

// Counted in 64 bits: a tree of today holds more than 32,767 of anything.
std::int64_t disinfected = 0;
std::int64_t infected_found = 0;
bool report_only = false;
int closing_calls = 0;

constexpr char bell = '\a';

// Texts written with DOS function 09h end in '$'.
constexpr char scanning_memory_text[] = "\r\nScanning Memory for DH2 ...$";
constexpr char found_in_memory_text[] = "\r\n\aFound the DH2 virus active in memory\r\n$";
constexpr char disabling_text[] = "\r\nDisabling the virus from any activities...$";
constexpr char left_in_memory_text[] = "\r\nReport only: the virus is left as it is$";
constexpr char question_text[] = " Disinfect ? (Y)es, (N)o, (A)ll $";
constexpr char access_denied_text[] = "\a  Access denied$";
constexpr char temporary_file_error_text[] =
    "\a\r\n  Error creating Temporary File. Create some Disk Space and Retry$";
constexpr char virus_removed_text[] = " ... Virus removed$";
constexpr char infected_text[] = " ... Infected$";

void write_number(std::uint64_t n) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(n));
  for (const char* p = digits; *p != '\0'; ++p) dos::fast_write_char(*p);
}

void write_path(const char* path) {
  for (const char* p = path; *p != '\0'; ++p) dos::fast_write_char(*p);
}

// ---------------------------------------------------------------------------------------------
// Memory.

// The segment of the resident virus, or 0 when none is found.
std::uint16_t find_resident_virus() {
  const std::uint16_t first_word = static_cast<std::uint16_t>(virus_signature[0] | (virus_signature[1] << 8));
  const std::uint16_t own_segment = dos::code_segment();
  for (std::uint32_t s = 0x0033; s <= 0xFFDF; ++s) {
    const auto segment = static_cast<std::uint16_t>(s);
    if (segment == own_segment) continue;
    for (std::uint16_t p = 0; p < 16; p += 2) {
      if (dos::peek_word(segment, p) != first_word) continue;
      // The first position of the word decides; the others of the paragraph are not tried.
      if (dos::memory_equals(segment, p, virus_signature, virus::resident_match_length) &&
          dos::memory_equals(segment, static_cast<std::uint16_t>(p + virus::resident_copy_distance),
                             virus_signature, virus::resident_match_length)) {
        return segment;
      }
      break;
    }
  }
  return 0;
}

void disable_resident_virus(std::uint16_t v) {
  const std::uint16_t hook_entry = virus::form_hook_entry();
  const std::uint16_t saved_vector = static_cast<std::uint16_t>(hook_entry + virus::form_vector_distance());

  // DOS's own pointer to the hooked handler (hook_entry, V) gets the original handler back.
  std::uint16_t d = 0, unused = 0;
  dos::get_list_of_lists(d, unused);
  std::uint16_t offset = 0;
  for (std::uint32_t words = 0; words < 65535; ++words, offset = static_cast<std::uint16_t>(offset + 2)) {
    if (dos::peek_word(d, offset) != v) continue;
    const auto before = static_cast<std::uint16_t>(offset - 2);
    if (dos::peek_word(d, before) != hook_entry) continue;
    dos::disable_interrupts();
    for (std::uint16_t i = 0; i < 4; ++i) {
      dos::poke(d, static_cast<std::uint16_t>(before + i), dos::peek(v, static_cast<std::uint16_t>(saved_vector + i)));
    }
    dos::enable_interrupts();
    break;
  }

  // Both copies of the signature go, so that no later scan finds a disabled virus.
  for (std::uint16_t i = 0; i < 32; ++i) {
    dos::poke(v, i, 0);
    dos::poke(v, static_cast<std::uint16_t>(virus::resident_copy_distance + i), 0);
  }

  // The hook entry becomes a far jump to the original handler.
  dos::disable_interrupts();
  for (std::uint16_t i = 0; i < virus::patch_length; ++i) {
    dos::poke(v, static_cast<std::uint16_t>(hook_entry + i),
              dos::peek(v, static_cast<std::uint16_t>(saved_vector - 1 + i)));
  }
  dos::enable_interrupts();
}

// ---------------------------------------------------------------------------------------------
// Rebuild.

// Everything from step 4 on fails here: the open files are closed, the temporary file and any
// half-made replacement are deleted. The infected file is still under its name (it is replaced
// only by the last rename), with its first bytes restored and the virus body still at its end,
// so that a later run finds and repairs it again.
void error_exit(dos::file_handle& replacement, const char* replacement_path) {
  if (infected_file.is_open()) dos::close_file(infected_file);
  if (temporary_file.is_open()) dos::close_file(temporary_file);
  if (replacement.is_open()) dos::close_file(replacement);
  if (replacement_path[0] != '\0') dos::delete_file(replacement_path);
  if (temporary_created) dos::delete_file(temp_path);
  dos::write_string(temporary_file_error_text);
}

// Copies from one open file to another through the work buffer, at most limit bytes (or to the
// end of the source); false on a failed read or write.
bool copy_through_buffer(dos::file_handle& from, dos::file_handle& to, std::uint64_t limit) {
  std::uint64_t remaining = limit;
  while (remaining > 0) {
    const auto chunk = static_cast<std::uint32_t>(remaining < work_buffer_size ? remaining : work_buffer_size);
    std::uint32_t got = 0, put = 0;
    if (dos::read_file(from, work_buffer, chunk, got) != dos::error_none) return false;
    if (got == 0) return limit == UINT64_MAX;  // the end of a file copied whole
    if (dos::write_file(to, work_buffer, got, put) != dos::error_none || put != got) return false;
    remaining -= got;
  }
  return true;
}

// Rebuilds the infected file at path (of file_size bytes) without the virus. The steps keep
// the infected file under its name until its clean copy is complete beside it: the clean
// program is copied to the temporary file, from there into a new file in the same directory,
// and that file is renamed over the infected one.
void rebuild_file(const char* path) {
  const std::uint64_t clean_size = file_size - virus::body_length;
  char replacement_path[dos::path_capacity] = "";
  dos::file_handle replacement;
  std::uint64_t position = 0;
  temporary_created = false;

  // 1-2. The name must be replaceable and the file writable; nothing is changed otherwise.
  if (dos::check_replaceable(path) != dos::error_none ||
      dos::set_attributes(path, dos::attr_archive) != dos::error_none ||
      dos::open_file(path, dos::open_mode::read_write, infected_file) != dos::error_none) {
    dos::write_string(access_denied_text);
    return;
  }
  if (infected_file.size != file_size) {  // changed while the question was on the screen
    dos::close_file(infected_file);
    dos::write_string(access_denied_text);
    return;
  }
  std::uint64_t links = 1;
  dos::link_count(infected_file, links);

  // 3. The host's own first bytes back in place (no more than the host had: the virus body,
  // and with it the signature, starts right after a shorter host).
  const auto header_bytes =
      static_cast<std::uint32_t>(clean_size < virus::header_length ? clean_size : virus::header_length);
  std::uint32_t written = 0;
  if (dos::write_file(infected_file, saved_header, header_bytes, written) != dos::error_none ||
      dos::seek_file(infected_file, 0, dos::seek_origin::start, position) != dos::error_none) {
    error_exit(replacement, replacement_path);
    return;
  }

  // 4-5. The clean program into the temporary file.
  temporary_created = dos::create_file(temp_path, 0, temporary_file) == dos::error_none;
  if (!temporary_created || !copy_through_buffer(infected_file, temporary_file, clean_size) ||
      dos::close_file(temporary_file) != dos::error_none) {
    error_exit(replacement, replacement_path);
    return;
  }

  // 6-8. From the temporary file into a new file beside the infected one, with its owner and
  // permissions (the read-only mark is gone since step 1).
  const char* slash = std::strrchr(path, '/');
  char directory[dos::path_capacity] = ".";
  if (slash != nullptr) {
    const auto length = static_cast<std::size_t>(slash - path);
    std::memcpy(directory, path, length == 0 ? 1 : length);
    directory[length == 0 ? 1 : length] = '\0';
  }
  if (dos::create_unique_file(directory, dos::attr_archive, replacement_path, replacement) != dos::error_none) {
    error_exit(replacement, replacement_path);
    return;
  }
  dos::copy_ownership(infected_file, replacement);
  if (dos::open_file(temp_path, dos::open_mode::read_only, temporary_file) != dos::error_none ||
      !copy_through_buffer(temporary_file, replacement, UINT64_MAX) || replacement.size != clean_size ||
      dos::commit_file(replacement) != dos::error_none || dos::close_file(replacement) != dos::error_none) {
    error_exit(replacement, replacement_path);
    return;
  }

  // 9. The clean file takes the name; the temporary file goes.
  dos::close_file(infected_file);
  dos::close_file(temporary_file);
  if (dos::rename_file(replacement_path, path) != dos::error_none) {
    error_exit(replacement, replacement_path);
    return;
  }
  dos::delete_file(temp_path);

  // 10.
  dos::write_string(virus_removed_text);
  ++disinfected;
  if (links > 1) {
    dos::write_string("\r\n  Warning: $");
    write_number(links - 1);
    dos::write_string(" other name(s) of this file still hold the infected copy$");
  }
}

// ---------------------------------------------------------------------------------------------
// Closing texts, held scrambled: a 16-bit length, then that many bytes, each combined with the
// key by exclusive-or; the zero byte at the end ends the text.
constexpr std::uint8_t closing_key = 0xA7;

template <std::size_t N>
constexpr std::array<std::uint8_t, N + 2> scrambled(const char (&text)[N]) {
  std::array<std::uint8_t, N + 2> record{};
  record[0] = static_cast<std::uint8_t>(N & 0xFF);
  record[1] = static_cast<std::uint8_t>(N >> 8);
  for (std::size_t i = 0; i < N; ++i) record[i + 2] = static_cast<std::uint8_t>(text[i] ^ closing_key);
  return record;
}

auto closing_text_0 = scrambled("  vscrub finds DH2 by its body at the end of a program and puts the program back.\r\n");
auto closing_text_1 = scrambled("  Keep clean copies of your programs, and scan again after restoring any backup.  \r\n");
std::uint8_t* const closing_texts[] = {closing_text_0.data(), closing_text_1.data()};
bool closing_shown[2] = {false, false};

}  // namespace

// ---------------------------------------------------------------------------------------------

void set_report_only(bool on) { report_only = on; }

std::int64_t infected_left_count() { return infected_found - disinfected; }

void begin_run(std::uint8_t* buffer, const char* temporary_path) {
  work_buffer = buffer;
  temp_path = temporary_path;
  dos::set_critical_error_handler(dos::critical_answer::fail);
  answer_key = 0;
  disinfected = 0;
  infected_found = 0;
  if (!signature_formed) {
    for (std::size_t i = 0; i < virus::signature_length; ++i) {
      virus_signature[i] = static_cast<std::uint8_t>(~virus::disguised_signature[i]);
    }
    signature_formed = true;
  }
}

void scan_memory(std::uint8_t* buffer, const char* temporary_path) {
  begin_run(buffer, temporary_path);
  dos::write_string(scanning_memory_text);
  const std::uint16_t v = find_resident_virus();
  if (v == 0) return;
  dos::write_string(found_in_memory_text);
  if (report_only) {
    dos::write_string(left_in_memory_text);
    return;
  }
  dos::write_string(disabling_text);
  disable_resident_virus(v);
}

void check_file(const char* path) {
  // 1-3. Only the last 4000 bytes of a file longer than that are read.
  if (dos::open_file(path, dos::open_mode::read_only, infected_file) != dos::error_none) return;  // skipped as clean
  std::uint64_t position = 0;
  dos::seek_file(infected_file, 0, dos::seek_origin::end, file_size);
  if (file_size <= virus::body_length) {
    dos::close_file(infected_file);
    return;
  }
  std::uint32_t got = 0;
  dos::seek_file(infected_file, -static_cast<std::int64_t>(virus::body_length), dos::seek_origin::end, position);
  if (dos::read_file(infected_file, work_buffer, virus::body_length, got) != dos::error_none ||
      got != virus::body_length || std::memcmp(work_buffer, virus_signature, virus::signature_length) != 0) {
    dos::close_file(infected_file);
    return;
  }

  // 4. Infected.
  for (std::size_t i = 0; i < virus::header_length; ++i) {
    saved_header[i] = static_cast<std::uint8_t>(~work_buffer[virus::saved_header_offset + i]);
  }
  dos::close_file(infected_file);
  ++infected_found;

  // 5-6.
  dos::fast_write_char('\n');
  dos::fast_write_char('\r');
  write_path(path);
  if (report_only) {
    dos::write_string(infected_text);
    return;
  }
  if (answer_key != scan_a) {
    dos::write_string(question_text);
    for (;;) {
      const dos::key k = dos::read_key();
      if (k.scan == scan_y || k.scan == scan_a) {
        answer_key = k.scan;
        dos::write_char(static_cast<char>(k.ascii));
        break;
      }
      if (k.scan == scan_n) {
        dos::write_char(static_cast<char>(k.ascii));
        return;
      }
      dos::write_char(bell);
    }
  }
  rebuild_file(path);
}

std::int64_t disinfected_count() {
  std::memset(work_buffer, 0, work_buffer_size);
  return disinfected;
}

void show_closing_text(int n) {
  if (n < 0 || n > 1) return;
  if (closing_calls++ > 0) dos::video_cursor_up(3);
  std::uint8_t* record = closing_texts[n];
  const std::size_t length = record[0] | (record[1] << 8);
  std::uint8_t* text = record + 2;
  if (!closing_shown[n]) {  // turned back in place, once
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<std::uint8_t>(text[i] ^ closing_key);
    closing_shown[n] = true;
  }
  for (std::size_t i = 0; i < length && text[i] != 0; ++i) dos::fast_write_char(static_cast<char>(text[i]));
}
