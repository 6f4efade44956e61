// The walk over the paths named on the command line: each directory opened relative to its
// parent's handle and never through a link, each file tested through its directory's handle,
// the counters, and every file or directory that could not be examined listed as it occurs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dos.h"
#include "vscrub/repair.h"

namespace dos = platform::dos;

// Counted in 64 bits (the DOS program's 16-bit counters went negative beyond 32,767
// directories).
struct walk_counts {
    std::int64_t drives = 0;       // one for each command-line argument
    std::int64_t directories = 0;  // each directory examined (the arguments among them)
    std::int64_t files = 0;        // each regular file met, whatever its name
    std::int64_t errors = 0;       // each file or directory that could not be examined
};

class tree_walk {
  public:
    explicit tree_walk(repair_module& repair) : repair_(repair) {}

    // One argument: a directory (walked) or a file (tested), or a message why neither.
    void walk_argument(const char* argument);
    const walk_counts& counts() const { return counts_; }

  private:
    using identity = std::pair<std::uint64_t, std::uint64_t>;  // device, inode

    void scan_directory(const dos::directory_handle& directory, const char* path);
    void scan_subdirectories(const dos::directory_handle& directory, const char* base);
    void examine_file(const dos::directory_handle& directory, const char* name, const char* path);
    void examine_named_file(const char* path);
    bool enter(const dos::directory_handle& directory, const char* path);
    void not_examined(const char* path, const char* reason);

    repair_module& repair_;
    walk_counts counts_;
    std::map<identity, std::string> entered_;  // every directory examined, with its path
    std::vector<identity> ancestors_;          // those being walked, from the argument down
};
