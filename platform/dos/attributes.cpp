// A new file given the owner, group, mode and extended attributes of another (a host
// addition: DOS files had only their attribute byte).
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace platform::dos {

namespace {

// The attributes worth keeping: the user's own, the file capabilities and the access lists.
// Security labels (SELinux, Smack) belong to the system's policy, which gives the new file
// its own; trusted.* is seen by root alone and copied when seen.
bool kept_name(const char* name) {
    if (std::strncmp(name, "security.", 9) == 0)
        return std::strcmp(name, "security.capability") == 0;
    return std::strncmp(name, "user.", 5) == 0 || std::strncmp(name, "trusted.", 8) == 0 ||
           std::strcmp(name, "system.posix_acl_access") == 0;
}

std::vector<char> attribute_names(int fd) {
    std::vector<char> names;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size <= 0) return {};
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return names;
        }
        if (errno != ERANGE) return {};
    }
    return {};
}

// Copies one attribute; false when the new file could not take it.
bool copy_one(int from, int to, const char* name) {
    std::vector<char> value;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::fgetxattr(from, name, nullptr, 0);
        if (size < 0) return errno == ENODATA;  // gone meanwhile: nothing to keep
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return ::fsetxattr(to, name, value.data(), value.size(), 0) == 0;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

// Copies the attributes selected (the capability alone, or all the others).
void copy_extended(int from, int to, bool capability, attributes_not_kept& not_kept) {
    const std::vector<char> names = attribute_names(from);
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        if (!kept_name(name) || (std::strcmp(name, "security.capability") == 0) != capability)
            continue;
        if (copy_one(from, to, name)) continue;
        if (!not_kept.extended.empty()) not_kept.extended += ", ";
        not_kept.extended += name;
    }
}

}  // namespace

int check_owner(const file_handle& handle) {
    struct stat st;
    if (!handle.is_open() || ::fstat(handle.fd, &st) != 0) return error_invalid_handle;
    const uid_t us = ::geteuid();
    return us == 0 || us == st.st_uid ? error_none : error_access_denied;
}

// The order matters: a change of owner clears the set-id bits and the file capabilities, and
// an access list sets the group bits of the mode; so the owner first, then the attributes,
// then the mode, and the capabilities last.
void copy_attributes(const file_handle& from, const file_handle& to,
                     attributes_not_kept& not_kept) {
    not_kept = {};
    struct stat st;
    if (!from.is_open() || !to.is_open() || ::fstat(from.fd, &st) != 0) {
        not_kept.owner = not_kept.group = not_kept.mode = true;
        return;
    }
    if (::fchown(to.fd, st.st_uid, st.st_gid) != 0) {
        not_kept.owner = ::fchown(to.fd, st.st_uid, static_cast<gid_t>(-1)) != 0;
        not_kept.group = ::fchown(to.fd, static_cast<uid_t>(-1), st.st_gid) != 0;
    }
    copy_extended(from.fd, to.fd, false, not_kept);
    // A set-id bit is kept with the owner or group it gives, never carried over to another.
    mode_t mode = st.st_mode & 07777;
    if (not_kept.owner) mode &= ~mode_t{S_ISUID | S_ISGID};
    if (not_kept.group) mode &= ~mode_t{S_ISGID};
    if (mode != (st.st_mode & 07777)) not_kept.mode = true;
    struct stat now;
    // The kernel drops a set-group-id bit without a word when we are not in the group.
    if (::fchmod(to.fd, mode) != 0 || ::fstat(to.fd, &now) != 0 || (now.st_mode & 07777) != mode) {
        not_kept.mode = true;
    }
    copy_extended(from.fd, to.fd, true, not_kept);
}

}  // namespace platform::dos
