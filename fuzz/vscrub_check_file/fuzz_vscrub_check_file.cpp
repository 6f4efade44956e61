// vscrub's test of a program file, and its repair, on arbitrary file contents.
//
// Each input writes one .COM or .EXE file into a private directory: the input's own bytes, or
// a program infected as DH2 leaves it (vscrub/tests/infect.h) with bytes changed, its size
// moved a little, or grown past the 64000-byte copy chunks; the file can also lie past a hole
// of 2 or 4 GiB, and have a second name (hard link). check_file runs on it with a scripted
// answer on standard input (yes, all, no, keys that only ring the bell, or the end of input),
// and the repair can be made to fail: the temporary file's directory missing, or the disk full
// after a given number of bytes (a file size limit). A name DH2.TMP may stand in the temporary
// file's place beforehand (a directory, a symbolic link, a file with another name): the repair
// must leave it alone. And the file can be changed as another process could, while the
// question waits (grown, written over in place, replaced by another file or by a link, given
// a second name) or when the clean copy is complete (grown): the repair must then be refused.
//
// Afterwards the file must be what the answer calls for: unchanged when it is clean, declined
// or only reported; the sound repair, with its permissions, when it succeeds (all but its
// last 4000 bytes, the first of them the saved header turned back); after a failed or refused
// repair the file exactly as it was left (the infected file is never written). No temporary or
// half-made file may be left, and the counts of the run must agree.
//
// Input layout: flags, path form (display, failure, hole, .EXE header, second name), mutation
// count (and in bits 3-5 the change made while it is repaired), size parameter (2 bytes), the
// mutations (3 bytes each), four answer bytes, then the payload (the file, or the clean
// program).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "vscrub/repair.h"
#include "vscrub/tests/infect.h"
#include "vscrub/virus.h"

namespace {

// The target's own loops over whole files are neither coverage feedback nor under test.
#define NOT_TRACED __attribute__((no_sanitize("coverage")))

using bytes = std::vector<std::uint8_t>;

std::string directory;  // private, made at start
std::string temp_path;  // the repair's temporary file, in that directory (or where it fails)
repair_module module;
int answer_pipe = -1;   // write end; the read end is standard input
std::uint8_t work_buffer[work_buffer_size];
std::uint8_t signature[virus::signature_length];

void restore_file_limit();

void fail(const char* what) {
  restore_file_limit();  // the input is to be written
  std::fprintf(stderr, "vscrub_check_file: %s\n", what);
  std::abort();
}

rlimit saved_file_limit{};
struct sigaction saved_size_signal {};
bool file_limit_set = false;

// A write past the file size limit then fails with EFBIG, as on a full disk, instead of
// raising SIGXFSZ (whose handler is the fuzzer's).
void set_file_limit(std::uint64_t bytes) {
  ::getrlimit(RLIMIT_FSIZE, &saved_file_limit);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &saved_size_signal);
  rlimit limit = saved_file_limit;
  limit.rlim_cur = bytes;
  file_limit_set = true;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) fail("cannot set the file size limit");
}

void restore_file_limit() {
  if (!file_limit_set) return;
  file_limit_set = false;
  ::setrlimit(RLIMIT_FSIZE, &saved_file_limit);
  ::sigaction(SIGXFSZ, &saved_size_signal, nullptr);
}

void remove_directory() {
  if (DIR* d = ::opendir(directory.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
        ::unlink((directory + "/" + e->d_name).c_str());
      }
    }
    ::closedir(d);
  }
  ::rmdir(directory.c_str());
}

// The names in the private directory.
std::vector<std::string> names() {
  std::vector<std::string> found;
  DIR* d = ::opendir(directory.c_str());
  if (d == nullptr) fail("cannot read the private directory");
  while (const dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) found.emplace_back(e->d_name);
  }
  ::closedir(d);
  return found;
}

// The file is content, after a hole of that many zero bytes (a sparse file).
NOT_TRACED void write_whole(const char* path, const bytes& content, std::uint64_t hole, mode_t mode) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) fail("cannot create the program file");
  if (::ftruncate(fd, static_cast<off_t>(hole)) != 0) fail("cannot make the hole");
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(hole + done));
    if (n <= 0) fail("cannot write the program file");
    done += static_cast<std::size_t>(n);
  }
  ::fchmod(fd, mode);
  ::close(fd);
}

// What follows the hole; false when the file is gone or shorter than the hole.
NOT_TRACED bool read_whole(const char* path, std::uint64_t hole, bytes& content, mode_t& mode) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0) fail("cannot stat the program file");
  mode = st.st_mode & 07777;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size < hole) {
    ::close(fd);
    return false;
  }
  content.resize(static_cast<std::size_t>(size - hole));
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::pread(fd, content.data() + done, content.size() - done, static_cast<off_t>(hole + done));
    if (n <= 0) fail("cannot read the program file");
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return true;
}

// What vscrub must take for an infected file, and what its repair must give.
NOT_TRACED bool infected(const bytes& file, std::uint64_t hole) {
  const std::uint64_t total = hole + file.size();
  if (total <= virus::body_length) return false;
  for (std::size_t i = 0; i < virus::signature_length; ++i) {
    const std::uint64_t at = total - virus::body_length + i;
    if ((at < hole ? 0 : file[at - hole]) != signature[i]) return false;
  }
  return true;
}

NOT_TRACED bytes repaired(const bytes& file) {
  bytes clean(file.begin(), file.end() - virus::body_length);
  const std::uint8_t* saved = file.data() + file.size() - virus::body_length + virus::saved_header_offset;
  for (std::size_t i = 0; i < virus::header_length && i < clean.size(); ++i) {
    clean[i] = static_cast<std::uint8_t>(~saved[i]);
  }
  return clean;
}

// The decision the answer bytes give: the first of y, a or n in either case counts (other keys
// only ring the bell); at the end of input the answer is no.
bool answer_is_yes(const std::uint8_t* answer, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    switch (answer[i]) {
      case 'y': case 'Y': case 'a': case 'A': return true;
      case 'n': case 'N': return false;
      default: break;
    }
  }
  return false;
}

// How the repair is made to fail, or what stands in its way (kinds 0 to 2: nothing).
enum class failure { none, temp_directory_missing, temp_is_directory, temp_is_link, disk_full, temp_has_two_names };

// What another process does to the file while it is repaired.
enum class change {
  none,
  grown_at_question,       // data appended
  rewritten_at_question,   // written over in place, same size
  replaced_at_question,    // another file renamed over its name
  link_at_question,        // its name made a symbolic link
  second_name_at_question, // a hard link made (its change time moves)
  grown_before_replace,    // data appended when the clean copy is complete
};

change change_of(std::uint32_t byte) {
  const std::uint32_t kind = (byte >> 3) & 7;
  return kind <= 6 ? static_cast<change>(kind) : change::none;
}

// The change to make, and whether it was made (the observer's context).
struct change_plan {
  change what = change::none;
  std::string path;
  std::uint64_t file_limit = 0;  // set again after the change, when one is in force
  bool made = false;
};

NOT_TRACED void make_change(repair_stage stage, void* context) {
  auto& plan = *static_cast<change_plan*>(context);
  const bool at_question = stage == repair_stage::question;
  if (plan.what == change::none || plan.made || at_question != (plan.what != change::grown_before_replace)) return;
  plan.made = true;
  const bool limited = file_limit_set;  // the other process has no such limit
  restore_file_limit();
  const bytes extra = {'n', 'e', 'w'};
  switch (plan.what) {
    case change::grown_at_question:
    case change::grown_before_replace: {
      const int fd = ::open(plan.path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      if (fd < 0 || ::write(fd, extra.data(), extra.size()) != 3) fail("cannot append");
      ::close(fd);
      break;
    }
    case change::rewritten_at_question: {
      const int fd = ::open(plan.path.c_str(), O_RDWR | O_CLOEXEC);
      std::uint8_t first = 0;
      if (fd < 0 || ::pread(fd, &first, 1, 0) != 1) fail("cannot read the first byte");
      first = static_cast<std::uint8_t>(first ^ 0xFF);
      if (::pwrite(fd, &first, 1, 0) != 1) fail("cannot write in place");
      ::close(fd);
      break;
    }
    case change::replaced_at_question:
      write_whole((plan.path + ".new").c_str(), extra, 0, 0644);
      if (::rename((plan.path + ".new").c_str(), plan.path.c_str()) != 0) fail("cannot replace the file");
      break;
    case change::link_at_question:
      if (::rename(plan.path.c_str(), (plan.path + ".moved").c_str()) != 0 ||
          ::symlink("elsewhere", plan.path.c_str()) != 0) {
        fail("cannot make the link");
      }
      break;
    case change::second_name_at_question:
      if (::link(plan.path.c_str(), (plan.path + ".again").c_str()) != 0) fail("cannot link the file");
      break;
    case change::none: break;
  }
  if (limited) set_file_limit(plan.file_limit);
}

failure failure_of(std::uint32_t path_form) {
  switch ((path_form >> 1) & 7) {
    case 3: return failure::temp_directory_missing;
    case 4: return failure::temp_is_directory;
    case 5: return failure::temp_is_link;
    case 6: return failure::disk_full;
    case 7: return failure::temp_has_two_names;
    default: return failure::none;
  }
}

// Sizes of clean programs around the 64000-byte copy chunks.
constexpr std::size_t chunk = work_buffer_size;
constexpr std::size_t large_sizes[] = {chunk - virus::body_length, chunk, chunk + 2000, 2 * chunk, 3 * chunk - 1};

// The program grown to size by repeating its bytes (a pattern when it has none).
NOT_TRACED void grow(bytes& program, std::size_t size) {
  const std::size_t given = program.size();
  if (given >= size) return;
  program.resize(size);
  if (given == 0) {
    for (std::size_t i = 0; i < size; ++i) program[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return;
  }
  for (std::size_t done = given; done < size;) {  // the bytes so far, again, doubling
    const std::size_t n = std::min(done, size - done);
    std::memcpy(program.data() + done, program.data(), n);
    done += n;
  }
}

// (The infection's own loops still count: an inline function is instrumented where it is used.)
bytes infect(const bytes& clean) { return test_virus::infect(clean); }

struct reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  std::uint32_t u8() { return at < size ? data[at++] : 0; }
  std::uint32_t u16() {
    const std::uint32_t low = u8();
    return low | (u8() << 8);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* shm = "/dev/shm";
  struct stat st;
  std::string pattern = (::stat(shm, &st) == 0 && S_ISDIR(st.st_mode) && ::access(shm, W_OK) == 0)
                            ? std::string(shm) + "/vscrub-fuzz-XXXXXX"
                            : std::string("/tmp/vscrub-fuzz-XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a private directory");
  directory = pattern;
  std::atexit(remove_directory);

  // The answers come through a pipe on standard input; an empty pipe reads as the end of input.
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0 || ::fcntl(fds[0], F_SETFL, O_NONBLOCK) != 0 || ::dup2(fds[0], 0) != 0) {
    fail("cannot set up the answer pipe");
  }
  ::close(fds[0]);
  answer_pipe = fds[1];
  virus::form_signature(signature);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  reader in{data, size};
  const std::uint32_t flags = in.u8();
  const std::uint32_t path_form = in.u8();
  const std::uint32_t mutation_byte = in.u8();
  const std::uint32_t mutation_count = mutation_byte % 8;
  const std::uint32_t size_parameter = in.u16();
  struct mutation {
    std::uint32_t where;
    std::uint8_t change;
  } mutations[8];
  for (std::uint32_t i = 0; i < mutation_count; ++i) {
    mutations[i].where = in.u16();
    mutations[i].change = static_cast<std::uint8_t>(in.u8());
  }
  std::uint8_t answer[4];
  for (auto& a : answer) a = static_cast<std::uint8_t>(in.u8());
  const bytes payload(data + in.at, data + (in.at < size ? size : in.at));

  const bool report_only = (flags & 0x08) != 0;
  const mode_t mode = (flags & 0x80) ? 0444 : 0644;
  const std::size_t answer_count = (flags >> 4) & 7;  // 0..4 bytes of answer, 5..7: all four
  // A sparse file past 2 or 4 GiB: tested, and declined (its repair would copy gigabytes).
  const std::uint64_t hole =
      (path_form & 0x20) ? (std::uint64_t{1} << ((path_form & 0x10) ? 32 : 31)) + (size_parameter & 0xFFF) : 0;
  const std::size_t answer_used = hole > 0 ? 0 : answer_count > 4 ? 4 : answer_count;

  // The file.
  bytes clean;
  bytes file;
  switch (flags & 3) {
    case 0:  // the input's bytes as they are
      file = payload;
      break;
    default: {
      clean = payload;
      if ((flags & 3) == 2) {  // grown to a size around the copy chunks
        const std::size_t target = large_sizes[size_parameter % std::size(large_sizes)] + (size_parameter >> 8) % 64;
        grow(clean, target);
      }
      if ((path_form & 0x40) && clean.size() >= 2) {  // an .EXE header, its fields as the input has them
        clean[0] = 'M';
        clean[1] = 'Z';
      }
      file = infect(clean);
      for (std::uint32_t i = 0; i < mutation_count; ++i) {  // counted from the end when bit 15 is set
        const std::uint32_t w = mutations[i].where;
        const std::size_t at = (w & 0x8000) ? file.size() - 1 - (w & 0x7FFF) % file.size() : (w & 0x7FFF) % file.size();
        file[at] ^= mutations[i].change;
      }
      if ((flags & 3) == 3) {  // the size moved: cut, or grown by payload bytes
        const auto delta = static_cast<std::int8_t>(size_parameter & 0xFF);
        if (delta < 0) {
          file.resize(file.size() - std::min<std::size_t>(file.size(), static_cast<std::size_t>(-delta)));
        } else {
          for (int i = 0; i < delta; ++i) file.push_back(payload.empty() ? 0 : payload[i % payload.size()]);
        }
      }
      break;
    }
  }

  const char* name = (flags & 0x04) ? "PROG.EXE" : "prog.com";
  const char* other_name = "other.com";
  const std::string full = directory + "/" + name;
  const std::string other_full = directory + "/" + other_name;
  // The path shown, as the walk forms it from an absolute or a relative directory.
  const std::string path = (path_form & 1) ? std::string("./") + name : full;
  write_whole(full.c_str(), file, hole, mode);
  // A second name of the same file, which keeps the infected copy.
  const bool second_name = (path_form & 0x80) != 0;
  if (second_name && ::link(full.c_str(), other_full.c_str()) != 0) fail("cannot make the second name");

  // The temporary file's place, and what stands there before.
  const failure made_to_fail = failure_of(path_form);
  const std::string temp_name = directory + "/DH2.TMP";
  const std::string temp_other = directory + "/DH2.LNK";
  const bytes temp_content = {'k', 'e', 'e', 'p'};
  std::vector<std::string> expected_names = {name};
  temp_path = made_to_fail == failure::temp_directory_missing ? directory + "/missing/DH2.TMP" : temp_name;
  switch (made_to_fail) {
    case failure::temp_is_directory:
      if (::mkdir(temp_name.c_str(), 0700) != 0) fail("cannot make the directory");
      expected_names.emplace_back("DH2.TMP");
      break;
    case failure::temp_is_link:
      if (::symlink("elsewhere", temp_name.c_str()) != 0) fail("cannot make the link");
      expected_names.emplace_back("DH2.TMP");
      break;
    case failure::temp_has_two_names:
      write_whole(temp_name.c_str(), temp_content, 0, 0644);
      if (::link(temp_name.c_str(), temp_other.c_str()) != 0) fail("cannot link the temporary file");
      expected_names.emplace_back("DH2.TMP");
      expected_names.emplace_back("DH2.LNK");
      break;
    default: break;
  }
  const std::uint64_t file_limit = size_parameter;

  // The answers.
  if (answer_used > 0 && ::write(answer_pipe, answer, answer_used) != static_cast<ssize_t>(answer_used)) {
    fail("cannot write the answers");
  }

  change_plan plan{hole > 0 ? change::none : change_of(mutation_byte), full, file_limit};
  module.begin_run(work_buffer, temp_path.c_str());
  module.set_report_only(report_only);
  module.set_observer(make_change, &plan);
  dos::directory_handle private_directory;
  if (dos::open_directory(directory.c_str(), private_directory) != dos::error_none) fail("cannot open the directory");
  if (made_to_fail == failure::disk_full) set_file_limit(file_limit);
  const file_outcome outcome = module.check_file(private_directory, name, path.c_str());
  restore_file_limit();
  dos::close_directory(private_directory);
  const std::int64_t left = module.infected_left_count();
  const std::int64_t rebuilt = module.disinfected_count();

  std::uint8_t rest[8];
  while (::read(0, rest, sizeof rest) > 0) {
  }

  // What it must have done.
  const bool is_infected = infected(file, hole);
  if (outcome != (is_infected ? file_outcome::infected : file_outcome::clean)) fail("the outcome is wrong");
  const bool attempted = is_infected && !report_only && answer_is_yes(answer, answer_used);
  const std::uint64_t clean_size = attempted ? file.size() - virus::body_length : 0;
  const bool failed = attempted && (made_to_fail == failure::temp_directory_missing ||
                                    (made_to_fail == failure::disk_full && clean_size > file_limit));
  // A change at the question always refuses the repair; one before the replacement only when
  // the copy got that far.
  const bool refused = attempted && plan.made;
  if (attempted && plan.what != change::none && plan.what != change::grown_before_replace && !plan.made) {
    fail("the question was not asked");
  }
  if (plan.what == change::grown_before_replace && plan.made && failed) fail("a failed copy reached the replacement");
  const bool repair = attempted && !failed && !refused;
  // The file as the change left it.
  bytes changed = file;
  if (plan.made && (plan.what == change::grown_at_question || plan.what == change::grown_before_replace)) {
    changed.insert(changed.end(), {'n', 'e', 'w'});
  }
  if (plan.made && plan.what == change::rewritten_at_question) changed[0] ^= 0xFF;
  if (plan.made && plan.what == change::replaced_at_question) changed = {'n', 'e', 'w'};
  const std::string left_behind = plan.made && plan.what == change::link_at_question ? full + ".moved" : full;
  bytes after;
  mode_t mode_after = 0;
  if (!read_whole(left_behind.c_str(), plan.made && plan.what == change::replaced_at_question ? 0 : hole, after, mode_after)) {
    fail("the program file is gone");
  }
  if (repair) {
    if (after != repaired(file)) fail("the repaired file is not the program without the virus");
    if (mode_after != mode) fail("the repaired file lost its permissions");
    // An unchanged infected program comes back to the very bytes it had.
    if ((flags & 3) != 0 && (flags & 3) != 3 && mutation_count == 0 && after != clean) {
      fail("the repair did not give back the clean program");
    }
  } else {
    if (after != changed) fail("a file not repaired was changed");
    if (!(plan.made && plan.what == change::replaced_at_question) && mode_after != mode) fail("a file not repaired changed its mode");
  }
  if (rebuilt != (repair ? 1 : 0)) fail("the count of rebuilt files is wrong");
  if (left != (is_infected && !repair ? 1 : 0)) fail("the count of infected files left is wrong");
  if (second_name) {
    // The other name keeps the infected copy (or what was written into it in place).
    bytes other;
    mode_t other_mode = 0;
    const bool same_inode = plan.made && (plan.what == change::grown_at_question ||
                                          plan.what == change::grown_before_replace ||
                                          plan.what == change::rewritten_at_question);
    if (!read_whole(other_full.c_str(), hole, other, other_mode) || other != (same_inode ? changed : file)) {
      fail("the file's other name was damaged");
    }
    expected_names.emplace_back(other_name);
  }
  if (made_to_fail == failure::temp_has_two_names) {
    bytes kept;
    mode_t kept_mode = 0;
    if (!read_whole(temp_name.c_str(), 0, kept, kept_mode) || kept != temp_content) {
      fail("a file in the temporary file's place was touched");
    }
  }
  if (plan.made && plan.what == change::link_at_question) expected_names.push_back(std::string(name) + ".moved");
  if (plan.made && plan.what == change::second_name_at_question) expected_names.push_back(std::string(name) + ".again");
  std::vector<std::string> left_names = names();
  std::sort(left_names.begin(), left_names.end());
  std::sort(expected_names.begin(), expected_names.end());
  if (left_names != expected_names) fail("a temporary or half-made file was left");

  ::unlink((full + ".moved").c_str());
  ::unlink((full + ".again").c_str());
  ::unlink(full.c_str());
  if (second_name) ::unlink(other_full.c_str());
  if (made_to_fail == failure::temp_is_directory) ::rmdir(temp_name.c_str());
  if (made_to_fail == failure::temp_is_link) ::unlink(temp_name.c_str());
  if (made_to_fail == failure::temp_has_two_names) {
    ::unlink(temp_name.c_str());
    ::unlink(temp_other.c_str());
  }
  return 0;
}
