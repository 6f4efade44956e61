// DOS find first and find next (4Eh, 4Fh) over an open directory.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/dos/host.h"

namespace platform::dos {

struct directory_listing {
    struct entry {
        std::uint32_t name_offset;  // into names, where the name and its terminator lie
        std::uint16_t name_length;
        std::uint8_t attributes;
    };
    std::vector<entry> entries;
    std::vector<char> names;  // all names of the directory, one after the other
};

namespace {

// The listing read by the latest find first, for the next find first on the same directory.
struct listing_cache {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::shared_ptr<const directory_listing> listing;
};
listing_cache last_listing;

// The directory's entries, straight from getdents64 on its own descriptor (fdopendir and
// readdir would stat and fcntl the directory again). The descriptor is read from where it
// stands: a directory is listed once.
int read_listing(const directory_handle& directory,
                 std::shared_ptr<const directory_listing>& result) {
    auto listing = std::make_shared<directory_listing>();
    listing->entries.reserve(64);
    listing->names.reserve(1024);
    alignas(8) char buffer[32768];
    for (;;) {
        const ssize_t n = ::getdents64(directory.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return detail::fail_with(errno);
        if (n == 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* d = reinterpret_cast<const dirent64*>(buffer + at);
            at += d->d_reclen;
            unsigned char type = d->d_type;
            if (type == DT_UNKNOWN) {  // file systems that do not keep the type in the directory
                struct stat es;
                if (::fstatat(directory.fd, d->d_name, &es, AT_SYMLINK_NOFOLLOW) != 0) continue;
                type = S_ISDIR(es.st_mode) ? DT_DIR : S_ISREG(es.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            std::uint8_t attributes;
            if (type == DT_REG) {
                attributes = attr_archive;
            } else if (type == DT_DIR) {
                attributes = attr_directory;
            } else {
                continue;  // links, devices, FIFOs, sockets
            }
            const bool dot_entry =
                std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0;
            if (d->d_name[0] == '.' && !dot_entry) attributes |= attr_hidden;
            const std::size_t length = std::strlen(d->d_name);
            listing->entries.push_back({static_cast<std::uint32_t>(listing->names.size()),
                                        static_cast<std::uint16_t>(length), attributes});
            listing->names.insert(listing->names.end(), d->d_name, d->d_name + length + 1);
        }
    }
    result = std::move(listing);
    return error_none;
}

bool name_matches(const std::string& pattern, const char* name) {
    if (pattern == "*.*" || pattern == "*") return true;
    return ::fnmatch(pattern.c_str(), name, FNM_PERIOD) == 0;
}

int next_match(find_state& state) {
    constexpr std::uint8_t special = attr_hidden | attr_system | attr_directory;
    if (!state.listing) return error_no_more_files;
    const auto& entries = state.listing->entries;
    while (state.next < entries.size()) {
        const auto& e = entries[state.next++];
        if ((e.attributes & special & ~state.mask) != 0) continue;
        const char* name = state.listing->names.data() + e.name_offset;
        if (!name_matches(state.name_pattern, name)) continue;
        state.found.attributes = e.attributes;
        std::memcpy(state.found.name, name, e.name_length + 1u);
        return error_none;
    }
    state.listing.reset();
    return error_no_more_files;
}

}  // namespace

int find_first(const directory_handle& directory, const char* name_pattern, std::uint8_t mask,
               find_state& state) {
    state = find_state{};
    state.name_pattern = name_pattern;
    state.mask = mask;
    if (last_listing.listing && last_listing.device == directory.device &&
        last_listing.inode == directory.inode) {
        state.listing = std::move(last_listing.listing);  // the second pass over this directory
        last_listing.listing.reset();
    } else {
        const int result = read_listing(directory, state.listing);
        if (result != error_none) return result;
        last_listing = {directory.device, directory.inode, state.listing};
    }
    return next_match(state) == error_none ? error_none : error_file_not_found;
}

int find_next(find_state& state) {
    return next_match(state);
}

}  // namespace platform::dos
