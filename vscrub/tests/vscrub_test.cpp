// End-to-end tests of vscrub: the real program on real trees in a temporary directory, with
// its answers on standard input (or a pseudo-terminal), checked by its exit status, its output
// and the bytes of the files it leaves.
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "vscrub/tests/infect.h"
#include "vscrub/virus.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bytes = std::vector<std::uint8_t>;

constexpr uid_t nobody = 65534;

// ---------------------------------------------------------------------------------------------
// Running the program.

struct run_result {
  int status = -1;
  std::string output;
};

struct run_options {
  std::vector<std::string> args;
  std::string input;
  std::map<std::string, std::optional<std::string>> env;  // nullopt: unset
  bool as_nobody = false;
  std::string directory;
  std::string program = VSCRUB_PROGRAM;
};

run_result run_vscrub(const run_options& o) {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (name == "TEMP" || name == "VSCRUB_MEMORY_IMAGE" || o.env.count(name)) continue;
    environment.push_back(entry);
  }
  for (const auto& [name, value] : o.env) {
    if (value) environment.push_back(name + "=" + *value);
  }
  int in_pipe[2], out_pipe[2];
  if (::pipe(in_pipe) != 0 || ::pipe(out_pipe) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in_pipe[0], 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(out_pipe[1], 2);
    ::close(in_pipe[0]);
    ::close(in_pipe[1]);
    ::close(out_pipe[0]);
    ::close(out_pipe[1]);
    if (!o.directory.empty() && ::chdir(o.directory.c_str()) != 0) ::_exit(126);
    if (o.as_nobody && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
      ::_exit(126);
    }
    std::vector<char*> argv{const_cast<char*>(o.program.c_str())};
    for (const auto& a : o.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    ::execve(o.program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  // The answers are a few bytes: they fit the pipe before the program reads them.
  (void)!::write(in_pipe[1], o.input.data(), o.input.size());
  ::close(in_pipe[1]);
  run_result r;
  char chunk[4096];
  for (ssize_t n; (n = ::read(out_pipe[0], chunk, sizeof chunk)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    r.output.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(out_pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The paths the program reported as infected ("\n\r" PATH then " ... Infected" or the question).
std::vector<std::string> reported_paths(const std::string& output) {
  std::vector<std::string> paths;
  for (std::size_t at = output.find("\n\r"); at != std::string::npos; at = output.find("\n\r", at + 2)) {
    const std::size_t start = at + 2;
    const std::size_t end = output.find_first_of("\r\n", start);
    const std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (const std::string tail : {" ... Infected", " Disinfect ? "}) {
      const std::size_t t = line.find(tail);
      if (t != std::string::npos) {
        paths.push_back(line.substr(0, t));
        break;
      }
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The number after "\tLABEL ... : " in the closing statistics (-1 when absent).
long long statistic(const std::string& output, const std::string& label) {
  const std::size_t at = output.find("\t" + label);
  if (at == std::string::npos) return -1;
  const std::size_t colon = output.find(": ", at);
  if (colon == std::string::npos) return -1;
  return std::strtoll(output.c_str() + colon + 2, nullptr, 10);
}

// ---------------------------------------------------------------------------------------------
// Files.

bytes program_bytes(std::size_t size, std::uint32_t seed, bool exe = false) {
  bytes b(size);
  std::uint32_t s = seed;
  for (auto& c : b) {
    s = s * 1103515245u + 12345u;
    c = static_cast<std::uint8_t>(s >> 16);
  }
  if (exe && size >= 24) {
    b[0] = 'M';
    b[1] = 'Z';
    b[8] = 2;  // 32-byte header
    b[9] = 0;
  }
  return b;
}

void write_bytes(const fs::path& p, const bytes& b) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

bytes read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct file_stamp {
  std::uintmax_t size;
  struct timespec modified;
  mode_t mode;
  bool operator==(const file_stamp& o) const {
    return size == o.size && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           mode == o.mode;
  }
};

file_stamp stamp_of(const fs::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return {static_cast<std::uintmax_t>(st.st_size), st.st_mtim, st.st_mode};
}

// Whether the file's last 4000 bytes still start with the signature (a later run repairs it).
bool has_virus_tail(const bytes& b) {
  if (b.size() <= virus::body_length) return false;
  std::uint8_t signature[virus::signature_length];
  virus::form_signature(signature);
  return std::equal(signature, signature + virus::signature_length, b.end() - virus::body_length);
}

int remove_entry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }
int make_writable(const char* path, const struct stat* st, int type, struct FTW*) {
  if (type == FTW_D || type == FTW_DNR) ::chmod(path, (st->st_mode & 07777) | S_IRWXU);
  return 0;
}

class Vscrub : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/vscrub-test-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    root = name;
    ::chmod(name, 0755);
  }
  void TearDown() override {
    for (auto it = mounts.rbegin(); it != mounts.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
    ::nftw(root.c_str(), make_writable, 16, FTW_PHYS);
    ::nftw(root.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
  }

  fs::path at(const std::string& relative) const { return root / relative; }

  // Runs vscrub in the test directory, with relative paths as arguments.
  run_result run(std::vector<std::string> args, std::string input = "",
                 std::map<std::string, std::optional<std::string>> env = {}, bool as_nobody = false) {
    run_options o{std::move(args), std::move(input), std::move(env), as_nobody, root.string()};
    if (as_nobody) {  // a copy nobody can run, whatever the rights on the build directory
      o.program = (root / "vscrub-program").string();
      fs::copy_file(VSCRUB_PROGRAM, o.program, fs::copy_options::overwrite_existing);
      ::chmod(o.program.c_str(), 0755);
    }
    return run_vscrub(o);
  }

  // A small tmpfs under the test directory; false when this machine does not let us mount.
  bool mount_tmpfs(const std::string& relative, const char* size) {
    fs::create_directories(at(relative));
    const std::string options = std::string("size=") + size;
    if (::mount("tmpfs", at(relative).c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
    mounts.push_back(at(relative));
    return true;
  }

  // Fills the file system holding directory until a write fails.
  void fill(const fs::path& directory) {
    const int fd = ::open((directory / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    for (char c = 'a'; c <= 'z'; ++c) {  // and the last partial blocks
      if (::write(fd, &c, 1) <= 0) break;
    }
    ::close(fd);
  }

  fs::path root;
  std::vector<fs::path> mounts;
};

// ---------------------------------------------------------------------------------------------
// Command line.

TEST_F(Vscrub, UsageTextAndStatusOne) {
  const std::vector<std::vector<std::string>> cases = {{}, {"/?"}, {"--help"}, {"-n"}, {"--bogus", "."}};
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const run_result r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("\nYou have to specify the Path to disinfect\n\nUsage  vscrub [Path Name]\n"
                            "\n  e.g.1: vscrub C:\n  e.g.2: vscrub N:\\PKGS\\UTILS\\\n  e.g.3: vscrub C: D: E:\n"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("Scanning"), std::string::npos);
  }
}

// ---------------------------------------------------------------------------------------------
// The walk: what is counted, what is tested.

TEST_F(Vscrub, WalkCountsEveryFileAndTestsOnlyProgramNames) {
  const bytes infected = test_virus::infect(program_bytes(6000, 1));
  write_bytes(at("t/README"), infected);
  write_bytes(at("t/X.DOC"), infected);
  write_bytes(at("t/x.com"), infected);
  write_bytes(at("t/X.Com"), infected);
  write_bytes(at("t/PROG.EXEC"), infected);
  write_bytes(at("t/PROG.EXE.BAK"), infected);
  write_bytes(at("t/.hidden.exe"), infected);
  write_bytes(at("t/.hdir/in.com"), infected);
  write_bytes(at("t/sub/deep/Y.EXE"), infected);
  fs::create_directories(at("t/empty"));
  // Never returned by the walk: links (to a program, to a directory, up the tree), a FIFO.
  fs::create_symlink("x.com", at("t/link.com"));
  fs::create_symlink("sub", at("t/linkdir"));
  fs::create_symlink("..", at("t/sub/up"));
  ASSERT_EQ(::mkfifo(at("t/fifo.com").c_str(), 0644), 0);

  const std::vector<std::string> expected = {"t/.hdir/in.com", "t/.hidden.exe", "t/X.Com", "t/sub/deep/Y.EXE",
                                             "t/x.com"};
  for (const std::string argument : {"t", "t/"}) {
    SCOPED_TRACE(argument);
    const run_result r = run({"--report-only", argument});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(reported_paths(r.output), expected) << r.output;
    EXPECT_EQ(statistic(r.output, "Drives"), 1);
    EXPECT_EQ(statistic(r.output, "Directories"), 5);  // t, .hdir, sub, sub/deep, empty
    EXPECT_EQ(statistic(r.output, "Files"), 9);
    EXPECT_EQ(statistic(r.output, "File(s)"), 0);
    EXPECT_NE(r.output.find("\n\nScanning Files in Directories ...\n" + argument + "\n   " + argument + "\r"),
              std::string::npos);
  }
  EXPECT_EQ(read_bytes(at("t/x.com")), infected);  // report only: nothing changed
}

TEST_F(Vscrub, ThreeArgumentsCountThreeDrives) {
  write_bytes(at("a/one.txt"), {1});
  write_bytes(at("a/b/two.txt"), {2});
  write_bytes(at("c/three.txt"), {3});
  const run_result r = run({"-n", "a", "c", "missing"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(statistic(r.output, "Drives"), 3);
  EXPECT_EQ(statistic(r.output, "Directories"), 4);  // three arguments and a/b
  EXPECT_EQ(statistic(r.output, "Files"), 3);
  EXPECT_NE(r.output.find("missing\n   missing\r"), std::string::npos);  // shown, counted, no entries
}

TEST_F(Vscrub, CountersGoBeyondSixteenBits) {
  constexpr int subdirectories = 32768;  // one more than a 16-bit counter holds, with the argument
  fs::create_directories(at("many"));
  for (int i = 0; i < subdirectories; ++i) ASSERT_EQ(::mkdir(at("many/" + std::to_string(i)).c_str(), 0755), 0);
  const run_result r = run({"-n", "many"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(statistic(r.output, "Directories"), subdirectories + 1);
}

TEST_F(Vscrub, TooLongPathsAreRefusedAndTheWalkGoesOn) {
  const std::string long_name(120, 'd');
  write_bytes(at("deep/" + long_name + "/" + long_name + "/inner/X.COM"), test_virus::infect(program_bytes(5000, 2)));
  write_bytes(at("deep/ok.com"), test_virus::infect(program_bytes(5000, 3)));
  const std::string too_long_argument(300, 'z');
  const run_result r = run({"-n", too_long_argument, "deep"});
  EXPECT_EQ(r.status, 3);
  EXPECT_GE(count_of(r.output, "Path longer than 255 characters, skipped: "), 2u) << r.output;
  EXPECT_EQ(reported_paths(r.output), std::vector<std::string>{"deep/ok.com"});
  EXPECT_EQ(statistic(r.output, "Drives"), 1);
  EXPECT_EQ(statistic(r.output, "Directories"), 4);  // deep, the two long names and inner (unlisted)
}

TEST_F(Vscrub, DirectoryEnteredTwiceThroughABindMountIsSkipped) {
  write_bytes(at("t/a/X.COM"), test_virus::infect(program_bytes(5000, 4)));
  fs::create_directories(at("t/a/loop"));
  if (::mount(at("t").c_str(), at("t/a/loop").c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "cannot bind-mount here (" << std::strerror(errno) << "); the loop check is not exercised";
  }
  mounts.push_back(at("t/a/loop"));
  const run_result r = run({"-n", "t"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(reported_paths(r.output), std::vector<std::string>{"t/a/X.COM"});
  EXPECT_NE(r.output.find("t/a/loop: entered before"), std::string::npos) << r.output;
}

// ---------------------------------------------------------------------------------------------
// Test of a file and rebuild.

TEST_F(Vscrub, DetectsByTheLastFourThousandBytesAndRebuildsExactly) {
  struct fixture {
    const char* name;
    bytes clean;
    bool corrupt_last_signature_byte;
    bool infected;
  };
  std::vector<fixture> fixtures = {
      {"one.com", program_bytes(1, 5), false, true},           // 4001 bytes: rebuilt to 1
      {"short.com", program_bytes(23, 6), false, true},        // shorter than the header
      {"header.com", program_bytes(24, 7), false, true},
      {"chunk.exe", program_bytes(62000, 8, true), false, true},  // 66000: the copy crosses 64000
      {"large.exe", program_bytes(300001, 9, true), false, true},
      {"almost.com", program_bytes(5000, 10), true, false},    // 31 of 32 signature bytes
  };
  for (const auto& f : fixtures) {
    bytes file = test_virus::infect(f.clean);
    if (f.corrupt_last_signature_byte) file[f.clean.size() + virus::signature_length - 1] ^= 0x01;
    write_bytes(at(std::string("t/") + f.name), file);
  }
  const bytes body_only = test_virus::infect({});  // exactly 4000 bytes, signature at 0
  ASSERT_EQ(body_only.size(), 4000u);
  write_bytes(at("t/exact.com"), body_only);

  const run_result r = run({"t"}, "a", {{"TEMP", root.string() + "/"}});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(count_of(r.output, " Disinfect ? (Y)es, (N)o, (A)ll "), 1u);  // after A, no more questions
  EXPECT_EQ(count_of(r.output, " ... Virus removed"), 5u);
  EXPECT_EQ(statistic(r.output, "File(s)"), 5);
  for (const auto& f : fixtures) {
    SCOPED_TRACE(f.name);
    const bytes now = read_bytes(at(std::string("t/") + f.name));
    if (f.infected) {
      EXPECT_TRUE(now == f.clean) << "size " << now.size() << " instead of " << f.clean.size();
    } else {
      EXPECT_EQ(now.size(), f.clean.size() + 4000);
    }
  }
  EXPECT_EQ(read_bytes(at("t/exact.com")), body_only);
  EXPECT_FALSE(fs::exists(at("DH2.TMP")));
}

TEST_F(Vscrub, MakeInfectedBuildsWhatVscrubRepairs) {
  const bytes clean = program_bytes(20000, 20, true);
  write_bytes(at("clean.exe"), clean);
  fs::create_directories(at("t"));
  const std::string command = std::string(MAKE_INFECTED_PROGRAM) + " " + at("clean.exe").string() + " " +
                              at("t/SICK.EXE").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  const bytes infected = read_bytes(at("t/SICK.EXE"));
  EXPECT_TRUE(infected == test_virus::infect(clean));
  ASSERT_EQ(infected.size(), clean.size() + 4000);
  EXPECT_FALSE(std::equal(clean.begin(), clean.begin() + 24, infected.begin()));  // its entry replaced
  EXPECT_TRUE(std::equal(clean.begin() + 24, clean.end(), infected.begin() + 24));
  EXPECT_TRUE(has_virus_tail(infected));
  for (std::size_t i = 0; i < 24; ++i) EXPECT_EQ(infected[clean.size() + 102 + i], static_cast<std::uint8_t>(~clean[i]));

  EXPECT_EQ(run({"t"}, "y", {{"TEMP", root.string() + "/"}}).status, 0);
  EXPECT_TRUE(read_bytes(at("t/SICK.EXE")) == clean);
}

TEST_F(Vscrub, AnswersByScanCode) {
  struct answer_case {
    std::string keys;
    bool rebuilt;
    std::string echoed;
  };
  const std::vector<answer_case> cases = {
      {"y", true, "y"}, {"Y", true, "Y"}, {"a", true, "a"}, {"A", true, "A"},
      {"n", false, "n"}, {"N", false, "N"}, {"x?\n q Y", true, "Y"},  // other keys: a beep each, same question
      {"", false, "N"},  // end of input declines
  };
  const bytes clean = program_bytes(7000, 11);
  const bytes infected = test_virus::infect(clean);
  for (const auto& c : cases) {
    SCOPED_TRACE("keys \"" + c.keys + "\"");
    write_bytes(at("t/P.COM"), infected);
    struct timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, at("t/P.COM").c_str(), old_times, 0);
    const file_stamp before = stamp_of(at("t/P.COM"));

    const run_result r = run({"t"}, c.keys);
    EXPECT_EQ(count_of(r.output, " Disinfect ? (Y)es, (N)o, (A)ll "), 1u);
    EXPECT_NE(r.output.find("\n\rt/P.COM Disinfect ? (Y)es, (N)o, (A)ll " + c.echoed), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find('\a'), std::string::npos);  // no terminal: the bell stays silent
    if (c.rebuilt) {
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(read_bytes(at("t/P.COM")) == clean);
      EXPECT_NE(r.output.find(c.echoed + " ... Virus removed"), std::string::npos);
    } else {
      EXPECT_EQ(r.status, 3);
      EXPECT_TRUE(read_bytes(at("t/P.COM")) == infected);
      EXPECT_TRUE(stamp_of(at("t/P.COM")) == before);  // size, date and mode kept
    }
  }
}

TEST_F(Vscrub, YesAnswersOneFileAllAnswersTheRest) {
  const bytes clean = program_bytes(5000, 12);
  for (const char* name : {"t/A.COM", "t/B.COM", "t/C.COM"}) write_bytes(at(name), test_virus::infect(clean));
  const run_result r = run({"t"}, "yna");
  EXPECT_EQ(r.status, 3);  // the one declined is left
  EXPECT_EQ(count_of(r.output, " Disinfect ? (Y)es, (N)o, (A)ll "), 3u);
  EXPECT_EQ(statistic(r.output, "File(s)"), 2);

  for (const char* name : {"t/A.COM", "t/B.COM", "t/C.COM"}) write_bytes(at(name), test_virus::infect(clean));
  const run_result all = run({"t"}, "A");
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(count_of(all.output, " Disinfect ? (Y)es, (N)o, (A)ll "), 1u);
  EXPECT_EQ(statistic(all.output, "File(s)"), 3);
}

TEST_F(Vscrub, ReadOnlyFileIsRebuiltWithoutItsReadOnlyMark) {
  const bytes clean = program_bytes(9000, 13);
  write_bytes(at("t/RO.EXE"), test_virus::infect(clean));
  ::chmod(at("t/RO.EXE").c_str(), 0555);
  const run_result r = run({"t"}, "y");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(read_bytes(at("t/RO.EXE")) == clean);
  EXPECT_EQ(stamp_of(at("t/RO.EXE")).mode & 07777, 0755u);  // writable again, still executable
}

TEST_F(Vscrub, UnwritableDirectoryIsAccessDeniedAndUnchanged) {
  const bytes infected = test_virus::infect(program_bytes(9000, 14));
  write_bytes(at("t/locked/X.COM"), infected);
  write_bytes(at("t/locked/RO.COM"), infected);
  ::chmod(at("t/locked/RO.COM").c_str(), 0444);
  ::chmod(at("t/locked").c_str(), 0555);
  const bool as_nobody = ::geteuid() == 0;  // root may write anywhere: run as nobody instead
  if (as_nobody) {
    for (const auto& e : fs::recursive_directory_iterator(at("t"))) ::lchown(e.path().c_str(), nobody, nobody);
    ::lchown(at("t").c_str(), nobody, nobody);
    ::mkdir(at("tmp").c_str(), 0777);
    ::chmod(at("tmp").c_str(), 0777);
  }
  const file_stamp x_before = stamp_of(at("t/locked/X.COM"));
  const file_stamp ro_before = stamp_of(at("t/locked/RO.COM"));
  const run_result r = run({"t"}, "yy", {{"TEMP", at("tmp").string() + "/"}}, as_nobody);
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_EQ(count_of(r.output, "y\a  Access denied") + count_of(r.output, "y  Access denied"), 2u) << r.output;
  EXPECT_TRUE(read_bytes(at("t/locked/X.COM")) == infected);
  EXPECT_TRUE(read_bytes(at("t/locked/RO.COM")) == infected);
  EXPECT_TRUE(stamp_of(at("t/locked/X.COM")) == x_before);
  EXPECT_TRUE(stamp_of(at("t/locked/RO.COM")) == ro_before);  // still read-only
}

TEST_F(Vscrub, TemporaryFileOnAFullFileSystemLosesNothing) {
  if (!mount_tmpfs("full", "64k")) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); the full-disk path is untested";
  }
  fill(at("full"));
  const bytes clean = program_bytes(200000, 15, true);
  const bytes infected = test_virus::infect(clean);
  write_bytes(at("t/BIG.EXE"), infected);
  const run_result r = run({"t"}, "y", {{"TEMP", at("full").string() + "/"}});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.output.find("y\r\n  Error creating Temporary File. Create some Disk Space and Retry"), std::string::npos)
      << r.output;
  EXPECT_EQ(statistic(r.output, "File(s)"), 0);
  // The restored first bytes and the virus body: a later run finds and repairs it.
  const bytes now = read_bytes(at("t/BIG.EXE"));
  ASSERT_EQ(now.size(), infected.size());
  EXPECT_TRUE(std::equal(clean.begin(), clean.end(), now.begin()));
  EXPECT_TRUE(has_virus_tail(now));
  EXPECT_FALSE(fs::exists(at("full/DH2.TMP")));
  for (const auto& e : fs::directory_iterator(at("t"))) EXPECT_EQ(e.path().filename(), "BIG.EXE");

  const run_result again = run({"t"}, "y", {{"TEMP", root.string() + "/"}});
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_TRUE(read_bytes(at("t/BIG.EXE")) == clean);
}

TEST_F(Vscrub, FullFileSystemUnderTheProgramKeepsTheOriginal) {
  if (!mount_tmpfs("t", "512k")) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); the full-disk path is untested";
  }
  const bytes clean = program_bytes(150000, 16);
  const bytes infected = test_virus::infect(clean);
  write_bytes(at("t/P.COM"), infected);
  fill(at("t"));
  const run_result r = run({"t"}, "y", {{"TEMP", root.string() + "/"}});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.output.find("Error creating Temporary File"), std::string::npos) << r.output;
  const bytes now = read_bytes(at("t/P.COM"));
  ASSERT_EQ(now.size(), infected.size());
  EXPECT_TRUE(std::equal(clean.begin(), clean.end(), now.begin()));
  EXPECT_TRUE(has_virus_tail(now));
  EXPECT_FALSE(fs::exists(at("DH2.TMP")));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(at("t"))) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"P.COM", "filler"}));  // no half-made copy left

  fs::remove(at("t/filler"));
  EXPECT_EQ(run({"t"}, "y", {{"TEMP", root.string() + "/"}}).status, 0);
  EXPECT_TRUE(read_bytes(at("t/P.COM")) == clean);
}

TEST_F(Vscrub, HardLinkedFileIsRebuiltUnderTheNameFoundWithAWarning) {
  const bytes clean = program_bytes(8000, 17);
  write_bytes(at("t/P.COM"), test_virus::infect(clean));
  fs::create_directories(at("other"));
  fs::create_hard_link(at("t/P.COM"), at("other/SAME.BIN"));
  const run_result r = run({"t"}, "y");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find(" ... Virus removed\r\n  Warning: 1 other name(s) of this file still hold the infected copy"),
            std::string::npos)
      << r.output;
  EXPECT_TRUE(read_bytes(at("t/P.COM")) == clean);
  EXPECT_TRUE(has_virus_tail(read_bytes(at("other/SAME.BIN"))));
}

TEST_F(Vscrub, TemporaryFileFromTempOrTheFirstArgument) {
  // An old file of that name is emptied, used and deleted: where it was shows where the
  // temporary file went.
  struct temp_case {
    std::optional<std::string> temp;  // relative to the test directory
    std::string expected;
  };
  const std::vector<temp_case> cases = {
      {"tmp/", "tmp/DH2.TMP"},
      {"tmp", "tmpDH2.TMP"},  // the value unchanged: beside the directory
      {std::nullopt, "t/DH2.TMP"},  // unset: the first argument's own directory
  };
  const bytes clean = program_bytes(5000, 18);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    write_bytes(at("t/P.COM"), test_virus::infect(clean));
    write_bytes(at(c.expected), {'o', 'l', 'd'});
    std::map<std::string, std::optional<std::string>> env{{"TEMP", std::nullopt}};
    if (c.temp) env["TEMP"] = at(*c.temp).string();
    const run_result r = run({"t"}, "y", env);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(read_bytes(at("t/P.COM")) == clean);
    EXPECT_FALSE(fs::exists(at(c.expected)));
  }
}

// ---------------------------------------------------------------------------------------------
// Memory.

class VscrubMemory : public Vscrub {
 protected:
  static constexpr std::uint16_t virus_segment = 0x9000;
  static constexpr std::uint16_t virus_offset = 4;
  static constexpr std::uint16_t vector_offset = 0x0084;  // in the DOS segment

  static std::uint32_t linear(std::uint16_t segment, std::uint16_t offset) {
    return ((std::uint32_t{segment} << 4) + offset) & 0xFFFFF;
  }
  static void put_word(bytes& m, std::uint16_t segment, std::uint16_t offset, std::uint16_t w) {
    m[linear(segment, offset)] = static_cast<std::uint8_t>(w & 0xFF);
    m[linear(segment, static_cast<std::uint16_t>(offset + 1))] = static_cast<std::uint8_t>(w >> 8);
  }

  // A resident DH2 at segment v: both copies of the signature, the hook entry, the saved
  // pointer to the original handler (1234h:5678h), and DOS's pointer to the hook.
  static bytes image_with_virus(std::uint16_t v, bool second_copy = true) {
    bytes m(dos::memory_size, 0);
    std::uint8_t signature[virus::signature_length];
    virus::form_signature(signature);
    for (std::size_t i = 0; i < virus::resident_match_length; ++i) {
      m[linear(v, static_cast<std::uint16_t>(virus_offset + i))] = signature[i];
      if (second_copy) m[linear(v, static_cast<std::uint16_t>(virus_offset + 0x1400 + i))] = signature[i];
    }
    const std::uint16_t hook = virus::form_hook_entry();
    const auto saved = static_cast<std::uint16_t>(hook + virus::form_vector_distance());
    for (std::uint16_t i = 0; i < 5; ++i) m[linear(v, static_cast<std::uint16_t>(hook + i))] = 0xC0 + i;
    m[linear(v, static_cast<std::uint16_t>(saved - 1))] = 0xEA;  // JMP FAR
    put_word(m, v, saved, 0x5678);
    put_word(m, v, static_cast<std::uint16_t>(saved + 2), 0x1234);
    put_word(m, dos::list_of_lists_segment, vector_offset, hook);
    put_word(m, dos::list_of_lists_segment, vector_offset + 2, v);
    return m;
  }

  run_result run_with_image(const bytes& image, std::vector<std::string> args = {"t"}) {
    write_bytes(at("memory.img"), image);
    fs::create_directories(at("t"));
    return run(std::move(args), "", {{"VSCRUB_MEMORY_IMAGE", at("memory.img").string()}});
  }
};

TEST_F(VscrubMemory, AbsentVirusWritesOnlyTheScanLineAndChangesNothing) {
  fs::create_directories(at("t"));
  const run_result plain = run({"t"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_NE(plain.output.find("... .\n\r\nScanning Memory for DH2 ...\n\nScanning Files in Directories ...\n"),
            std::string::npos)
      << plain.output;

  const struct {
    const char* what;
    bytes image;
  } cases[] = {
      {"empty image", bytes(dos::memory_size, 0)},
      {"virus only in our own code segment", image_with_virus(dos::program_code_segment)},
      {"second copy of the signature missing", image_with_virus(virus_segment, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const run_result r = run_with_image(c.image);
    EXPECT_EQ(r.output.find("Found the DH2"), std::string::npos);
    EXPECT_TRUE(read_bytes(at("memory.img")) == c.image);
  }

  // A file of another size is no memory image: said so, and left alone.
  const bytes wrong(100, 0xAB);
  const run_result r = run_with_image(wrong);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("is not a readable file of 1048576 bytes; memory starts empty"), std::string::npos);
  EXPECT_TRUE(read_bytes(at("memory.img")) == wrong);
}

TEST_F(VscrubMemory, ResidentVirusIsDisabledAndNothingElseChanges) {
  const bytes before = image_with_virus(virus_segment);
  const run_result r = run_with_image(before);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("\r\nScanning Memory for DH2 ...\r\nFound the DH2 virus active in memory\r\n\r\n"
                          "Disabling the virus from any activities..."),
            std::string::npos)
      << r.output;

  bytes expected = before;
  const std::uint16_t hook = virus::form_hook_entry();
  put_word(expected, dos::list_of_lists_segment, vector_offset, 0x5678);  // DOS points to the original again
  put_word(expected, dos::list_of_lists_segment, vector_offset + 2, 0x1234);
  for (std::uint16_t i = 0; i < 32; ++i) {
    expected[linear(virus_segment, i)] = 0;
    expected[linear(virus_segment, static_cast<std::uint16_t>(0x1400 + i))] = 0;
  }
  const std::uint8_t jump[] = {0xEA, 0x78, 0x56, 0x34, 0x12};  // hook entry: JMP FAR 1234:5678
  for (std::uint16_t i = 0; i < 5; ++i) expected[linear(virus_segment, static_cast<std::uint16_t>(hook + i))] = jump[i];
  const bytes after = read_bytes(at("memory.img"));
  ASSERT_EQ(after.size(), expected.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] != expected[i]) {
      ADD_FAILURE() << "memory differs first at " << std::hex << i;
      break;
    }
  }

  // Report only: found, left as it is.
  const run_result look = run_with_image(before, {"-n", "t"});
  EXPECT_NE(look.output.find("Found the DH2 virus active in memory"), std::string::npos);
  EXPECT_EQ(look.output.find("Disabling"), std::string::npos);
  EXPECT_TRUE(read_bytes(at("memory.img")) == before);
}

// ---------------------------------------------------------------------------------------------
// On a terminal: keys without Enter, and the bell for keys that are no answer.

TEST_F(Vscrub, TerminalKeysNeedNoEnterAndOtherKeysRing) {
  const bytes clean = program_bytes(5000, 19);
  write_bytes(at("t/P.COM"), test_virus::infect(clean));
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) GTEST_SKIP() << "no pseudo-terminal here (" << std::strerror(errno) << "); raw keys are untested";
  if (pid == 0) {
    if (::chdir(root.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "xterm", 1);
    ::setenv("TEMP", (root.string() + "/").c_str(), 1);
    ::execl(VSCRUB_PROGRAM, VSCRUB_PROGRAM, "t", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string output;
  // Waits until the output holds `what` `times` times. Between two keys the terminal is back
  // in its own mode, so keys typed then are echoed by it before the program reads them.
  const auto read_until = [&](const std::string& what, std::size_t times = 1) {
    char chunk[4096];
    while (count_of(output, what) < times) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 10000) <= 0) return false;
      const ssize_t n = ::read(master, chunk, sizeof chunk);
      if (n <= 0) return false;
      output.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
  };
  ASSERT_TRUE(read_until("(A)ll ")) << output;
  (void)!::write(master, "x", 1);  // no answer: a bell, no echo of it
  ASSERT_TRUE(read_until("\a")) << output;
  (void)!::write(master, "\x1b[A", 3);  // a cursor key is one key, not "A" for all
  ASSERT_TRUE(read_until("\a", 2)) << output;
  (void)!::write(master, "y", 1);  // accepted at once, no Enter
  EXPECT_TRUE(read_until("Virus removed")) << output;
  read_until("\x04never");  // to the end of the output
  ::close(master);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(count_of(output, "(A)ll "), 1u);
  EXPECT_TRUE(read_bytes(at("t/P.COM")) == clean);
  EXPECT_NE(output.find("\x1b[?25h"), std::string::npos);  // the cursor shown again
}

}  // namespace
