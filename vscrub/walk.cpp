// The walk (scan_directory, examine_file) over directory handles.
#include "vscrub/walk.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "vscrub/names.h"
#include "vscrub/screen.h"

namespace {

constexpr char separator = '/';
constexpr char blank_line[] =
    "                                                                          ";  // 74
constexpr char too_long[] = "path longer than 255 characters";

// "%s/%s" into a path buffer; false when it does not fit. (Joined by hand: it runs for every
// file of the tree.)
bool join_path(char (&buffer)[dos::path_capacity], const char* head, std::size_t head_length,
               const char* tail) {
    const std::size_t tail_length = std::strlen(tail);
    if (head_length + 1 + tail_length >= sizeof buffer) return false;
    std::memmove(buffer, head, head_length);
    buffer[head_length] = separator;
    std::memcpy(buffer + head_length + 1, tail, tail_length + 1);
    return true;
}

// The extension is everything from the last dot of the file name, whole: host names are not
// 8.3, and "PROG.EXEC" or "PROG.EXE.BAK" are no programs.
bool is_program_name(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (dot == nullptr) return false;
    return strcasecmp(dot, ".COM") == 0 || strcasecmp(dot, ".EXE") == 0;
}

}  // namespace

void tree_walk::not_examined(const char* path, const char* reason) {
    ++counts_.errors;
    print("\n   Not examined: %s (%s)", shown_name(path).c_str(), reason);
}

void tree_walk::examine_file(const dos::directory_handle& directory, const char* name,
                             const char* path) {
    ++counts_.files;
    if (!is_program_name(name)) return;
    if (repair_.check_file(directory, name, path) == file_outcome::not_examined) {
        not_examined(path, dos::extended_error_text());
    }
}

// A directory met before is not walked again: an ancestor (a bind mount of a directory into
// itself) makes a loop, which is an error; another path to a directory already walked is
// only skipped.
bool tree_walk::enter(const dos::directory_handle& directory, const char* path) {
    const identity id{directory.device, directory.inode};
    const auto [where, inserted] = entered_.try_emplace(id, path);
    if (inserted) return true;
    if (std::find(ancestors_.begin(), ancestors_.end(), id) != ancestors_.end()) {
        const std::string reason =
            "a loop: the same directory as " + shown_name(where->second.c_str());
        not_examined(path, reason.c_str());
    } else {
        print("\n   Entered before: %s (the same directory as %s), skipped",
              shown_name(path).c_str(), shown_name(where->second.c_str()).c_str());
    }
    return false;
}

void tree_walk::scan_directory(const dos::directory_handle& directory, const char* path) {
    // The base path without its trailing separator ("" for the root, so that "/NAME" follows).
    char base[dos::path_capacity];
    std::strcpy(base, path);  // path always comes from a path buffer
    std::size_t base_length = std::strlen(base);
    if (base_length > 0 && base[base_length - 1] == separator) base[--base_length] = '\0';

    // Files pass.
    dos::find_state find;
    int result = dos::find_first(
        directory, "*.*",
        dos::attr_read_only | dos::attr_hidden | dos::attr_system | dos::attr_archive, find);
    if (result != dos::error_none && result != dos::error_file_not_found) {
        not_examined(path, dos::extended_error_text());
        return;
    }
    char full[dos::path_capacity];
    for (; result == dos::error_none; result = dos::find_next(find)) {
        if (find.found.attributes & dos::attr_directory) continue;
        if (join_path(full, base, base_length, find.found.name)) {
            examine_file(directory, find.found.name, full);
        } else {
            ++counts_.files;  // met, but not tested
            not_examined((std::string(base) + separator + find.found.name).c_str(), too_long);
        }
    }
    scan_subdirectories(directory, base);
}

// Directories pass (the listing of the files pass is used again, not read twice).
void tree_walk::scan_subdirectories(const dos::directory_handle& directory, const char* base) {
    const std::size_t base_length = std::strlen(base);
    char subdirectory[dos::path_capacity];
    dos::find_state find;
    for (int result =
             dos::find_first(directory, "*.*", dos::attr_hidden | dos::attr_directory, find);
         result == dos::error_none; result = dos::find_next(find)) {
        const char* name = find.found.name;
        if (!(find.found.attributes & dos::attr_directory) || std::strcmp(name, ".") == 0 ||
            std::strcmp(name, "..") == 0) {
            continue;
        }
        if (!join_path(subdirectory, base, base_length, name)) {
            not_examined((std::string(base) + separator + name).c_str(), too_long);
            continue;
        }
        if (dos::output_is_terminal())
            print("%s\r   %s\r", blank_line, shown_name(subdirectory).c_str());
        dos::directory_handle inner;
        if (dos::open_subdirectory(directory, name, inner) != dos::error_none) {
            not_examined(subdirectory, dos::extended_error_text());
            continue;
        }
        if (enter(inner, subdirectory)) {
            ++counts_.directories;
            ancestors_.emplace_back(inner.device, inner.inode);
            scan_directory(inner, subdirectory);
            ancestors_.pop_back();
        }
        dos::close_directory(inner);
    }
}

// A file named on the command line is tested like one found by the walk, in the directory
// that holds it; a link there is not followed.
void tree_walk::examine_named_file(const char* path) {
    const char* slash = std::strrchr(path, separator);
    const char* name = slash == nullptr ? path : slash + 1;
    const std::string place = slash == nullptr ? "."
                              : slash == path  ? "/"
                                               : std::string(path, slash);
    dos::directory_handle directory;
    dos::file_status status;
    if (name[0] == '\0' || dos::open_directory(place.c_str(), directory) != dos::error_none) {
        not_examined(path, name[0] == '\0' ? "Not a directory" : dos::extended_error_text());
        return;
    }
    if (dos::get_name_status(directory, name, status) != dos::error_none) {
        not_examined(path, dos::extended_error_text());
    } else if (status.link) {
        not_examined(path, "a symbolic link, not followed");
    } else if (!status.regular) {
        not_examined(path, "not a regular file");  // a device, FIFO or socket: never opened
    } else {
        examine_file(directory, name, path);
    }
    dos::close_directory(directory);
}

void tree_walk::walk_argument(const char* argument) {
    ++counts_.drives;
    char path[dos::path_capacity];
    const bool fits = std::strlen(argument) < sizeof path;
    const std::string shown = shown_name(fits ? argument : "");
    if (!fits) {
        not_examined(argument, too_long);
    } else {
        std::strcpy(path, argument);
        print("%s", shown.c_str());
        if (dos::output_is_terminal()) print("\n   %s\r", shown.c_str());
        dos::directory_handle directory;
        const int opened = dos::open_directory(path, directory);
        if (opened == dos::error_none) {
            if (enter(directory, path)) {
                ++counts_.directories;
                ancestors_.emplace_back(directory.device, directory.inode);
                scan_directory(directory, path);
                ancestors_.pop_back();
            }
            dos::close_directory(directory);
        } else if (opened == dos::error_not_directory) {
            examine_named_file(path);
        } else {
            not_examined(path, dos::extended_error_text());
        }
    }
    if (dos::output_is_terminal()) {
        print("\n\r%s\r", blank_line);
    } else {
        print("\n");
    }
}
