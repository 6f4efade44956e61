// vscrub: removes the DH2 ("Die_Hard 2") virus from memory and from the .COM and .EXE files
// below the directories named on the command line.
//
//   vscrub PATH...                  test every program file, ask before each repair
//   vscrub --report-only PATH...    (-n) list infected files, ask nothing, change nothing
//
// Exit status: 0 when no infected file is left, 3 when some are (declined, failed, or only
// reported), 1 for the usage text and a failed allocation.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <strings.h>
#include <vector>

#include "platform/dos/dos.h"
#include "vscrub/repair.h"
#include "vscrub/screen.h"

namespace {

constexpr int exit_clean = 0;
constexpr int exit_usage = 1;
constexpr int exit_infected_left = 3;

constexpr char title[] = " vscrub  -  DH2 (Die_Hard 2) virus scanner and disinfector";
constexpr char separator = '/';
constexpr char blank_line[] = "                                                                          ";  // 74

// Counted in 64 bits: a tree of today easily holds more than 32,767 directories.
std::int64_t drive_count = 0;
std::int64_t directory_count = 0;
std::int64_t file_count = 0;

char temp_path[dos::path_capacity] = "";

void show_usage() {
  std::printf("\n%s\n", title);
  std::printf("\nYou have to specify the Path to disinfect");
  std::printf("\n\nUsage  vscrub [Path Name]\n");
  std::printf("\n  e.g.1: vscrub C:");
  std::printf("\n  e.g.2: vscrub N:\\PKGS\\UTILS\\");
  std::printf("\n  e.g.3: vscrub C: D: E:\n");
  std::printf("\n  -n, --report-only   list the infected files; ask nothing, change nothing\n");
}

void refuse_long_path(const char* head, const char* tail) {
  std::printf("\n   Path longer than %zu characters, skipped: %s%s%s\n", dos::path_capacity - 1, head,
              tail[0] != '\0' ? "/" : "", tail);
}

// Copies text into a 256-byte path buffer; false (and a message) when it does not fit.
bool copy_path(char (&buffer)[dos::path_capacity], const char* text) {
  if (std::strlen(text) >= sizeof buffer) {
    refuse_long_path(text, "");
    return false;
  }
  std::strcpy(buffer, text);
  return true;
}

// "%s/%s" into a path buffer; false (and a message) when it does not fit. (Joined by hand: it
// runs for every file of the tree.)
bool join_path(char (&buffer)[dos::path_capacity], const char* head, const char* tail) {
  const std::size_t head_length = std::strlen(head);
  const std::size_t tail_length = std::strlen(tail);
  if (head_length + 1 + tail_length >= sizeof buffer) {
    refuse_long_path(head, tail);
    return false;
  }
  std::memmove(buffer, head, head_length);
  buffer[head_length] = separator;
  std::memcpy(buffer + head_length + 1, tail, tail_length + 1);
  return true;
}

// The extension is everything from the last dot of the file name, whole: host names are not
// 8.3, and "PROG.EXEC" or "PROG.EXE.BAK" are no programs.
bool is_program_name(const char* path) {
  const char* slash = std::strrchr(path, separator);
  const char* name = slash ? slash + 1 : path;
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr) return false;
  return strcasecmp(dot, ".COM") == 0 || strcasecmp(dot, ".EXE") == 0;
}

void examine_file(const char* path) {
  ++file_count;
  if (is_program_name(path)) check_file(path);
}

void scan_directory(const char* path) {
  char current[dos::path_capacity];
  char pattern[dos::path_capacity];
  char base[dos::path_capacity];
  std::strcpy(current, path);  // path always comes from a path buffer
  const std::size_t length = std::strlen(current);
  if (length > 0 && current[length - 1] == separator) current[length - 1] = '\0';
  if (!join_path(pattern, current, "*.*")) return;
  std::strcpy(base, current);

  // Files pass.
  dos::find_state find;
  int result = dos::find_first(pattern, dos::attr_read_only | dos::attr_hidden | dos::attr_system | dos::attr_archive,
                               find);
  if (result == dos::error_already_entered) {
    std::printf("\n   %s: entered before (a link of the file system), skipped\n", path);
    return;
  }
  if (result == dos::error_access_denied) {
    std::printf("\n   %s: Access denied\n", path);
    return;
  }
  // The full path of each file: the base path and its separator once, then each name.
  char full[dos::path_capacity];
  const std::size_t base_length = std::strlen(base);
  std::memcpy(full, base, base_length);
  full[base_length] = separator;
  for (; result == dos::error_none; result = dos::find_next(find)) {
    if (find.found.attributes & dos::attr_directory) continue;
    const std::size_t name_length = std::strlen(find.found.name);
    if (base_length + 1 + name_length < sizeof full) {
      std::memcpy(full + base_length + 1, find.found.name, name_length + 1);
      examine_file(full);
    } else {
      refuse_long_path(base, find.found.name);
      ++file_count;  // met, but not tested
    }
  }

  // Directories pass (the listing of the files pass is used again, not read twice).
  char subdirectory[dos::path_capacity];
  for (result = dos::find_first(pattern, dos::attr_hidden | dos::attr_directory, find); result == dos::error_none;
       result = dos::find_next(find)) {
    const char* name = find.found.name;
    if (!(find.found.attributes & dos::attr_directory) || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
      continue;
    }
    if (!join_path(subdirectory, base, name)) continue;
    std::fputs(blank_line, stdout);
    std::fputs("\r   ", stdout);
    std::fputs(subdirectory, stdout);
    std::fputc('\r', stdout);
    ++directory_count;
    scan_directory(subdirectory);
  }
}

// With TEMP set, its value unchanged and "DH2.TMP"; without it, the first argument's own
// directory (the DOS program used the root of that drive, which users cannot write on a
// POSIX host).
void form_temp_path(const char* first_argument) {
  const char* temp = std::getenv("TEMP");
  if (temp != nullptr && temp[0] != '\0') {
    const int n = std::snprintf(temp_path, sizeof temp_path, "%sDH2.TMP", temp);
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof temp_path) return;
    std::printf("\nTEMP is too long to hold DH2.TMP; it is not used\n");
  }
  const std::size_t length = std::strlen(first_argument);
  const bool has_separator = length > 0 && first_argument[length - 1] == separator;
  const int n = std::snprintf(temp_path, sizeof temp_path, "%s%sDH2.TMP", first_argument, has_separator ? "" : "/");
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof temp_path) temp_path[0] = '\0';  // no rebuild can succeed
}

void print_description() {
  std::printf("\nAbout the DH2 Virus (Die_Hard 2) :-");
  std::printf("\n1.\tSlows down file access");
  std::printf("\n2.\tInfects files with extensions *.COM and *.EXE");
  std::printf("\n3.\tIncreases infected file size by 4000 bytes");
  std::printf("\n4.\tDoes not show itself in memory through memory mappers like MEM, etc");
  std::printf("\n5.\tUses self-encryption to hide its code");
  std::printf("\n... .\n");
}

void print_closing(std::int64_t disinfected, double seconds) {
  std::printf("\nSCANNED \n");
  std::printf("\tDrives      : %lld\n", static_cast<long long>(drive_count));
  std::printf("\tDirectories : %lld\n", static_cast<long long>(directory_count));
  std::printf("\tFiles       : %lld\n", static_cast<long long>(file_count));
  std::printf("\nDISINFECTED \n");
  std::printf("\tFile(s)     : %lld", static_cast<long long>(disinfected));
  std::printf("\nProgram took %10.0f Seconds", seconds);
  std::printf("\n");
  write_at(24, 0, 80, " vscrub  -  one virus, one cure: DH2 out of memory and out of your programs");
  std::printf("\r");
  show_closing_text(0);
  std::printf("  Infected programs are rebuilt to the very bytes they had before.\n");
  std::printf("  Files of other kinds are counted and left alone.\n");
  std::printf("  Nothing is changed without your answer, or with --report-only at all.\n");
  show_closing_text(1);
}

}  // namespace

int main(int argc, char** argv) {
  // The command line: paths, -n / --report-only, and "/?" or --help for the usage text.
  std::vector<const char*> paths;
  bool report_only = false;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!options_ended && (std::strcmp(a, "/?") == 0 || std::strcmp(a, "--help") == 0)) {
      show_usage();
      return exit_usage;
    }
    if (!options_ended && (std::strcmp(a, "-n") == 0 || std::strcmp(a, "--report-only") == 0)) {
      report_only = true;
    } else if (!options_ended && std::strcmp(a, "--") == 0) {
      options_ended = true;
    } else if (!options_ended && a[0] == '-' && a[1] != '\0') {
      std::printf("\nUnknown option %s\n", a);
      show_usage();
      return exit_usage;
    } else {
      paths.push_back(a);
    }
  }
  if (paths.empty()) {
    show_usage();
    return exit_usage;
  }

  auto* work_buffer = new (std::nothrow) std::uint8_t[work_buffer_size];
  if (work_buffer == nullptr) {
    std::printf("\nMemory allocation failure. Task aborted..");
    return exit_usage;
  }

  const std::time_t start_time = std::time(nullptr);
  detect_display();
  form_temp_path(paths.front());

  hide_cursor();
  clear_window(20, 1, 24, 80);
  set_cursor(20, 1);
  set_attribute_writing(true);
  set_colours(15, 1);
  write_at(20, 0, 80, title);

  print_description();
  set_report_only(report_only);
  scan_memory(work_buffer, temp_path);
  std::printf("\n\nScanning Files in Directories ...\n");

  char path[dos::path_capacity];
  for (const char* argument : paths) {
    if (!copy_path(path, argument)) continue;  // the walk goes on with the next argument
    std::printf("%s", path);
    std::printf("\n   %s\r", path);
    ++directory_count;
    ++drive_count;
    scan_directory(path);
    std::printf("\n\r%s\r", blank_line);
  }

  restore_cursor();
  const std::time_t end_time = std::time(nullptr);
  print_closing(disinfected_count(), std::difftime(end_time, start_time));
  tone(550);
  tone(990);
  tone(1650);
  set_attribute_writing(true);
  set_colours(7, 0);
  delete[] work_buffer;

  if (dos::write_back_memory() != dos::error_none) {
    std::fprintf(stderr, "vscrub: the memory image could not be written back\n");
  }
  std::fflush(stdout);
  return infected_left_count() > 0 ? exit_infected_left : exit_clean;
}
