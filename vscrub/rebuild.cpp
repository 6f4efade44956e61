// The rebuild of an infected program (rebuild_file), through the open file that was tested and
// the handle of the directory that was walked, never by a path.
//
// The infected file itself is never written. Its clean program (the saved first bytes, then
// all but the last 4000 bytes) is copied to a temporary file of our own in TEMP, from there
// into a new file of our own beside the program, which gets the program's owner, mode and
// extended attributes, and that file then takes the program's name in one step. Until then
// the infected file is whole under its name; a failure at any step leaves it exactly as it
// was, and deletes the temporary file and the new file.
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/dos/dos.h"
#include "vscrub/repair.h"
#include "vscrub/virus.h"

namespace {

constexpr char access_denied_text[] = "\a  Access denied$";
constexpr char temporary_file_error_text[] =
    "\a\r\n  Error creating Temporary File. Create some Disk Space and Retry$";
constexpr char changed_text[] = "\a  Changed since it was tested: left as it is$";
constexpr char virus_removed_text[] = " ... Virus removed$";
// The name of the clean copy beside the program, until it takes the program's name.
constexpr char replacement_prefix[] = ".DH2-";

void write_text(const char* text) {
    dos::write_text(text, std::strlen(text));
}

void write_number(std::uint64_t n) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(n));
    write_text(digits);
}

}  // namespace

// The name still holds the open file, which is as it was at the test (size, change time);
// with read_again its tail is read again and must be the same virus with the same saved
// header.
bool repair_module::unchanged_since_test(const dos::directory_handle& directory, const char* name,
                                         bool read_again) {
    dos::file_status by_name, now;
    if (dos::get_name_status(directory, name, by_name) != dos::error_none ||
        !by_name.same_file(tested_) ||
        dos::get_file_status(infected_file_, now) != dos::error_none || !now.same_state(tested_)) {
        return false;
    }
    if (!read_again) return true;
    std::uint8_t header[virus::header_length];
    return read_tail(header) == tail::infected &&
           std::memcmp(header, saved_header_, sizeof header) == 0;
}

// Bytes [begin, end) of from to the same places of to, through the work buffer, one stretch of
// data at a time: a hole of from stays a hole of to (to is made to its full length after).
bool repair_module::copy_range(dos::file_handle& from, dos::file_handle& to, std::uint64_t begin,
                               std::uint64_t end) {
    std::uint64_t at = begin;
    while (at < end) {
        std::uint64_t start = 0, stop = 0, position = 0;
        const int found = dos::next_data(from, at, start, stop);
        if (found == dos::error_no_more_files || start >= end) return true;
        if (found != dos::error_none) return false;
        if (stop > end) stop = end;
        for (std::uint64_t p = start; p < stop;) {
            const auto chunk = static_cast<std::uint32_t>(
                stop - p < work_buffer_size ? stop - p : work_buffer_size);
            std::uint32_t got = 0, put = 0;
            if (dos::seek_file(from, static_cast<std::int64_t>(p), dos::seek_origin::start,
                               position) != dos::error_none ||
                dos::read_file(from, work_buffer_, chunk, got) != dos::error_none || got != chunk ||
                dos::seek_file(to, static_cast<std::int64_t>(p), dos::seek_origin::start,
                               position) != dos::error_none ||
                dos::write_file(to, work_buffer_, chunk, put) != dos::error_none) {
                return false;
            }
            p += chunk;
        }
        at = stop;
    }
    return true;
}

// 4-8. The clean program into the temporary file, and from there into the new file beside
// the infected one, with the infected file's owner, mode and extended attributes.
bool repair_module::make_clean_copy(const dos::directory_handle& directory) {
    const std::uint64_t clean_size = file_size_ - virus::body_length;
    // The temporary file: TEMP's value and "DH2.TMP", and a unique ending.
    const char* slash = std::strrchr(temp_path_, '/');
    char place[dos::path_capacity] = ".";
    if (slash != nullptr) {
        const auto length = static_cast<std::size_t>(slash - temp_path_);
        std::memcpy(place, temp_path_, length == 0 ? 1 : length);
        place[length == 0 ? 1 : length] = '\0';
    }
    char prefix[dos::path_capacity];
    std::snprintf(prefix, sizeof prefix, "%s.", slash != nullptr ? slash + 1 : temp_path_);
    if (temp_path_[0] == '\0' ||
        dos::open_directory(place, temporary_directory_) != dos::error_none ||
        dos::create_unique_file(temporary_directory_, prefix, temporary_name_, temporary_file_) !=
            dos::error_none) {
        return false;
    }

    // No more than the host had: the virus body, and with it the signature, starts right after
    // a shorter host.
    const auto header_bytes = static_cast<std::uint32_t>(
        clean_size < virus::header_length ? clean_size : virus::header_length);
    std::uint32_t written = 0;
    std::uint64_t position = 0;
    if (dos::write_file(temporary_file_, saved_header_, header_bytes, written) != dos::error_none ||
        !copy_range(infected_file_, temporary_file_, header_bytes, clean_size) ||
        dos::seek_file(temporary_file_, static_cast<std::int64_t>(clean_size),
                       dos::seek_origin::start, position) != dos::error_none ||
        dos::set_file_end(temporary_file_) != dos::error_none) {
        return false;
    }

    dos::file_status made;
    if (dos::create_unique_file(directory, replacement_prefix, replacement_name_, replacement_) !=
            dos::error_none ||
        !copy_range(temporary_file_, replacement_, 0, clean_size) ||
        dos::seek_file(replacement_, static_cast<std::int64_t>(clean_size), dos::seek_origin::start,
                       position) != dos::error_none ||
        dos::set_file_end(replacement_) != dos::error_none ||
        dos::get_file_status(replacement_, made) != dos::error_none || made.size != clean_size) {
        return false;
    }
    return true;
}

// 9. The clean copy takes the name. Where the file system can, the two names are exchanged in
// one step and what came out is checked: the file tested, grown by nothing; otherwise the
// exchange is undone. Elsewhere the name is checked just before the rename.
repair_module::replaced repair_module::replace_infected_file(const dos::directory_handle& directory,
                                                             const char* name) {
    if (!unchanged_since_test(directory, name, false)) return replaced::file_changed;
    const int exchanged = dos::exchange_files(directory, replacement_name_, name);
    if (exchanged == dos::error_invalid_function) {
        if (dos::rename_file(directory, replacement_name_, name) != dos::error_none)
            return replaced::failed;
        replacement_name_[0] = '\0';
        return replaced::yes;
    }
    if (exchanged != dos::error_none) return replaced::failed;
    dos::file_status out, now;
    if (dos::get_name_status(directory, replacement_name_, out) != dos::error_none ||
        !out.same_file(tested_) || dos::get_file_status(infected_file_, now) != dos::error_none ||
        now.size != tested_.size) {
        dos::exchange_files(directory, replacement_name_,
                            name);  // what was put there gets its name back
        return replaced::file_changed;
    }
    dos::delete_file(directory, replacement_name_);  // the infected copy, now under our name
    replacement_name_[0] = '\0';
    return replaced::yes;
}

namespace {

// Deletes name in directory when it still holds the open file (a name of ours that another
// process replaced is left to it), then closes the file.
void delete_and_close(const dos::directory_handle& directory, char (&name)[dos::path_capacity],
                      dos::file_handle& handle) {
    dos::file_status own, by_name;
    if (name[0] != '\0' && handle.is_open() &&
        dos::get_file_status(handle, own) == dos::error_none &&
        dos::get_name_status(directory, name, by_name) == dos::error_none &&
        by_name.same_file(own)) {
        dos::delete_file(directory, name);
    }
    if (handle.is_open()) dos::close_file(handle);
    name[0] = '\0';
}

}  // namespace

// Deletes what is left of the rebuild's own files and closes them.
void repair_module::end_rebuild(const dos::directory_handle& directory) {
    delete_and_close(directory, replacement_name_, replacement_);
    if (temporary_directory_.is_open()) {
        delete_and_close(temporary_directory_, temporary_name_, temporary_file_);
        dos::close_directory(temporary_directory_);
    }
}

// Every failure from the temporary file on ends here; the infected file was not touched.
void repair_module::error_exit(const dos::directory_handle& directory) {
    end_rebuild(directory);
    dos::write_string(temporary_file_error_text);
}

void repair_module::report_removed(const dos::attributes_not_kept& not_kept) {
    dos::write_string(virus_removed_text);
    if (not_kept.any()) {
        write_text(" (not kept:");
        const char* separator = " ";
        for (const auto& [lost, what] :
             {std::pair{not_kept.owner, "owner"}, std::pair{not_kept.group, "group"},
              std::pair{not_kept.mode, "set-id bits"}}) {
            if (!lost) continue;
            write_text(separator);
            write_text(what);
            separator = ", ";
        }
        if (!not_kept.extended.empty()) {
            write_text(separator);
            write_text(not_kept.extended.c_str());
        }
        write_text(")");
    }
    if (tested_.links > 1) {
        dos::write_string("\r\n  Warning: $");
        write_number(tested_.links - 1);
        dos::write_string(" other name(s) of this file still hold the infected copy$");
    }
}

// Rebuilds the infected file (name in directory, open since its test) without the virus.
void repair_module::rebuild_file(const dos::directory_handle& directory, const char* name) {
    // 1-2. The file must be the one tested, as it was; the name must be replaceable, and the
    // owner and mode ours to give to the copy. Nothing is changed otherwise.
    if (!unchanged_since_test(directory, name, true)) {
        dos::write_string(changed_text);
        return;
    }
    if (dos::check_replaceable(directory) != dos::error_none ||
        dos::check_owner(infected_file_) != dos::error_none) {
        dos::write_string(access_denied_text);
        return;
    }

    // 4-8.
    if (!make_clean_copy(directory)) {
        error_exit(directory);
        return;
    }
    dos::attributes_not_kept not_kept;
    dos::copy_attributes(infected_file_, replacement_, not_kept);
    if (dos::commit_file(replacement_) != dos::error_none) {
        error_exit(directory);
        return;
    }
    notify(repair_stage::before_replace);

    // 9-10.
    const replaced outcome = replace_infected_file(directory, name);
    if (outcome == replaced::failed) {
        error_exit(directory);
        return;
    }
    end_rebuild(directory);
    if (outcome == replaced::file_changed) {
        dos::write_string(changed_text);
        return;
    }
    ++disinfected_;
    report_removed(not_kept);
}
