// What the vscrub_check_file target does to files besides running the repair module: its
// private directory, the files it writes and reads whole (with a hole before them), a file
// size limit that makes writes fail as on a full disk, and the changes another process could
// make to the file while it is repaired.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vscrub/repair.h"

// The target's own loops over whole files are neither coverage feedback nor under test.
#define NOT_TRACED __attribute__((no_sanitize("coverage")))

namespace check_file_target {

using bytes = std::vector<std::uint8_t>;

extern std::string directory;  // private, made at start

[[noreturn]] void fail(const char* what);
// A write past the limit then fails with EFBIG, as on a full disk.
void set_file_limit(std::uint64_t bytes);
void restore_file_limit();
void remove_directory();
// The names in the private directory.
std::vector<std::string> names();
// The file is content, after a hole of that many zero bytes (a sparse file).
void write_whole(const char* path, const bytes& content, std::uint64_t hole, mode_t mode);
// What follows the hole; false when the file is gone or shorter than the hole.
bool read_whole(const char* path, std::uint64_t hole, bytes& content, mode_t& mode);

// What another process does to the file while it is repaired.
enum class change {
  none,
  grown_at_question,        // data appended
  rewritten_at_question,    // written over in place, same size
  replaced_at_question,     // another file renamed over its name
  link_at_question,         // its name made a symbolic link (the file moved to NAME.moved)
  second_name_at_question,  // a hard link NAME.again made (its change time moves)
  grown_before_replace,     // data appended when the clean copy is complete
};

change change_of(std::uint32_t byte);

// The change to make, and whether it was made (the observer's context).
struct change_plan {
  change what = change::none;
  std::string path;
  std::uint64_t file_limit = 0;  // set again after the change, when one is in force
  bool made = false;
};

// The repair module's observer: makes the planned change at its moment.
void make_change(repair_stage stage, void* context);
// The file's bytes as the change (when made) left them.
bytes changed_by(const change_plan& plan, const bytes& file);

}  // namespace check_file_target
