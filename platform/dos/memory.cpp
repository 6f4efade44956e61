// Simulated real-mode memory, the DOS list of lists, CLI/STI and the critical-error vector.
#include "platform/dos/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dos {

namespace {

struct real_memory {
  bool loaded = false;
  bool from_image = false;  // loaded from VSCRUB_MEMORY_IMAGE, to be written back
  bool changed = false;
  std::string image_path;
  std::uint8_t* bytes = nullptr;
};

real_memory memory;
std::uint8_t memory_cells[memory_size];  // zeros until loaded; untouched pages cost nothing

bool read_image(const char* path, std::uint8_t* into) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == memory_size;
  std::uint32_t done = 0;
  while (ok && done < memory_size) {
    const ssize_t n = ::read(fd, into + done, memory_size - done);
    if (n <= 0) ok = false;
    else done += static_cast<std::uint32_t>(n);
  }
  ::close(fd);
  return ok;
}

real_memory& loaded_memory() {
  if (!memory.loaded) {
    memory.loaded = true;
    memory.bytes = memory_cells;  // zeros: nothing resident
    if (const char* image = std::getenv("VSCRUB_MEMORY_IMAGE"); image != nullptr && image[0] != '\0') {
      if (read_image(image, memory.bytes)) {
        memory.from_image = true;
        memory.image_path = image;
      } else {
        std::memset(memory.bytes, 0, memory_size);
        std::fprintf(stderr, "VSCRUB_MEMORY_IMAGE: %s is not a readable file of %u bytes; memory starts empty\n",
                     image, memory_size);
      }
    }
  }
  detail::memory_bytes = memory.bytes;
  return memory;
}


critical_answer critical_error_answer = critical_answer::fail;

}  // namespace

std::uint8_t* detail::memory_bytes = nullptr;

std::uint8_t* detail::load_memory() { return loaded_memory().bytes; }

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

bool memory_equals(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (peek(segment, static_cast<std::uint16_t>(offset + i)) != bytes[i]) return false;
  }
  return true;
}

std::uint16_t code_segment() { return program_code_segment; }

void get_list_of_lists(std::uint16_t& segment, std::uint16_t& offset) {
  segment = list_of_lists_segment;
  offset = list_of_lists_offset;
}

void disable_interrupts() {}
void enable_interrupts() {}

int write_back_memory() {
  if (!memory.loaded || !memory.from_image || !memory.changed) return error_none;
  // Beside the image, then renamed over it: the image is never half-written.
  const std::string temporary = memory.image_path + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return error_write_fault;
  std::uint32_t done = 0;
  bool ok = true;
  while (ok && done < memory_size) {
    const ssize_t n = ::write(fd, memory.bytes + done, memory_size - done);
    if (n <= 0) ok = false;
    else done += static_cast<std::uint32_t>(n);
  }
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temporary.c_str(), memory.image_path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return error_write_fault;
  }
  memory.changed = false;
  return error_none;
}

void set_critical_error_handler(critical_answer answer) { critical_error_answer = answer; }

}  // namespace dos
