// Simulated real-mode memory, the DOS list of lists, CLI/STI and the critical-error vector.
#include "platform/dos/dos.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::dos {

namespace {

struct real_memory {
    bool loaded = false;
    bool from_image = false;  // loaded from VSCRUB_MEMORY_IMAGE, to be written back
    bool changed = false;
    directory_handle image_directory;  // where the image lies, and its name there
    std::string image_name;
    file_status image_status;  // the image as loaded
    std::uint8_t* bytes = nullptr;
};

real_memory memory;
std::uint8_t memory_cells[memory_size];  // zeros until loaded; untouched pages cost nothing

// Opens the image's directory and reads the image, never through a link; "" or why not.
std::string read_image(const char* path, std::uint8_t* into) {
    const char* slash = std::strrchr(path, '/');
    const std::string directory = slash == nullptr ? "."
                                  : slash == path  ? "/"
                                                   : std::string(path, slash);
    memory.image_name = slash == nullptr ? path : slash + 1;
    if (open_directory(directory.c_str(), memory.image_directory) != error_none)
        return extended_error_text();
    file_handle image;
    if (open_file(memory.image_directory, memory.image_name.c_str(), open_mode::read_only, image) !=
        error_none) {
        return extended_error_text();
    }
    std::uint32_t done = 0;
    const bool ok = get_file_status(image, memory.image_status) == error_none &&
                    image.size == memory_size &&
                    read_file(image, into, memory_size, done) == error_none && done == memory_size;
    close_file(image);
    return ok ? "" : "not a readable file of 1048576 bytes";
}

real_memory& loaded_memory() {
    if (!memory.loaded) {
        memory.loaded = true;
        memory.bytes = memory_cells;  // zeros: nothing resident
        if (const char* image = std::getenv("VSCRUB_MEMORY_IMAGE");
            image != nullptr && image[0] != '\0') {
            const std::string problem = read_image(image, memory.bytes);
            if (problem.empty()) {
                memory.from_image = true;
            } else {
                std::memset(memory.bytes, 0, memory_size);
                if (memory.image_directory.is_open()) close_directory(memory.image_directory);
                std::fprintf(stderr,
                             "VSCRUB_MEMORY_IMAGE: %s: %s; it is not used, memory starts empty\n",
                             image, problem.c_str());
            }
        }
    }
    detail::memory_bytes = memory.bytes;
    return memory;
}

critical_answer critical_error_answer = critical_answer::fail;

}  // namespace

std::uint8_t* detail::memory_bytes = nullptr;

std::uint8_t* detail::load_memory() {
    return loaded_memory().bytes;
}

void poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    auto& m = loaded_memory();
    auto& cell = m.bytes[detail::linear_address(segment, offset)];
    if (cell != value) m.changed = true;
    cell = value;
}

void poke_word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
    poke(segment, offset, static_cast<std::uint8_t>(value & 0xFF));
    poke(segment, static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(value >> 8));
}

bool memory_equals(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* bytes,
                   std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (peek(segment, static_cast<std::uint16_t>(offset + i)) != bytes[i]) return false;
    }
    return true;
}

std::uint16_t code_segment() {
    return program_code_segment;
}

void get_list_of_lists(std::uint16_t& segment, std::uint16_t& offset) {
    segment = list_of_lists_segment;
    offset = list_of_lists_offset;
}

void disable_interrupts() {}
void enable_interrupts() {}

// A new file beside the image, created exclusively and written whole, then renamed over the
// image when its name still holds the image that was loaded (never over another file put
// there meanwhile); otherwise, and on any failure, the new file is deleted.
int write_back_memory() {
    if (!memory.loaded || !memory.from_image || !memory.changed) return error_none;
    const std::string prefix =
        memory.image_name.size() + 6 < path_capacity ? memory.image_name + ".new-" : "DH2MEM-";
    char name[path_capacity];
    file_handle copy;
    if (create_unique_file(memory.image_directory, prefix.c_str(), name, copy) != error_none)
        return error_write_fault;
    std::uint32_t done = 0;
    file_status now;
    bool ok = write_file(copy, memory.bytes, memory_size, done) == error_none &&
              done == memory_size && ::fchmod(copy.fd, memory.image_status.mode) == 0 &&
              commit_file(copy) == error_none;
    ok = close_file(copy) == error_none && ok;
    ok = ok &&
         get_name_status(memory.image_directory, memory.image_name.c_str(), now) == error_none &&
         now.same_file(memory.image_status);
    if (!ok || rename_file(memory.image_directory, name, memory.image_name.c_str()) != error_none) {
        delete_file(memory.image_directory, name);
        return error_write_fault;
    }
    memory.changed = false;
    return error_none;
}

void set_critical_error_handler(critical_answer answer) {
    critical_error_answer = answer;
}

}  // namespace platform::dos
