// The printer LPT1 failing under the real horo: a file that cannot be created, and a pipe
// whose reader has gone. Each time the run stops with the engine's report, then a line
// naming the host file and the system's reason, and exit status 2; never a silent death by
// SIGPIPE.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct ScratchDir {
  ScratchDir() {
    std::string templ = (fs::temp_directory_path() / "printer-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) std::abort();
    path = templ;
  }
  ~ScratchDir() { fs::remove_all(path); }
  fs::path path;
};

struct Outcome {
  bool exited = false;  // else ended by a signal
  int status = -1;      // the exit status, or the signal
  std::string err;
};

// Starts a program in `dir` with SIGPIPE at its default (whatever the test runner's), its
// standard input from `input` and its standard error into `err_file`.
pid_t spawn(const std::vector<std::string>& argv, const fs::path& dir, int input,
            const fs::path& err_file, const std::optional<std::string>& printer) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  signal(SIGPIPE, SIG_DFL);
  if (chdir(dir.c_str()) != 0) _exit(127);
  if (printer) setenv("HORO_PRINTER", printer->c_str(), 1);
  else unsetenv("HORO_PRINTER");
  const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int out = open("/dev/null", O_WRONLY);
  if (err < 0 || out < 0 || dup2(input, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

Outcome finish(pid_t pid, const fs::path& err_file) {
  Outcome o;
  int st = 0;
  if (waitpid(pid, &st, 0) != pid) return o;
  o.exited = WIFEXITED(st);
  o.status = o.exited ? WEXITSTATUS(st) : WTERMSIG(st);
  o.err = read_file(err_file);
  return o;
}

// horo on an input file, the printer as given (unset: the default LPT1.PRN).
Outcome horo(const fs::path& dir, const fs::path& input, const std::optional<std::string>& printer) {
  const int in = open(input.c_str(), O_RDONLY);
  const fs::path err = dir / "stderr.txt";
  const pid_t pid = spawn({HORO_PROGRAM}, dir, in, err, printer);
  close(in);
  return finish(pid, err);
}

const std::string kReportOnCreate =
    "? Error: Unit 2, File LPT1 - Device offline Error Code 5, Status ";

TEST(Printer, FileThatCannotBeCreatedIsNamedWithTheReason) {
  const ScratchDir scratch;
  const fs::path input = EXAMPLES_DIR "/one_person.txt";
  fs::create_directory(scratch.path / "a directory");
  fs::create_directory(scratch.path / "LPT1.PRN");
  struct Case {
    std::optional<std::string> printer;
    std::string err;
  };
  const Case cases[] = {
      {"/nonexistent/x.prn",
       kReportOnCreate + "2 Line 0\n"
                         "? LPT1 is /nonexistent/x.prn (HORO_PRINTER): cannot create it: No such "
                         "file or directory\n"},
      {"a directory",
       kReportOnCreate + "21 Line 0\n"
                         "? LPT1 is a directory (HORO_PRINTER): cannot create it: Is a directory\n"},
      {std::nullopt,
       kReportOnCreate + "21 Line 0\n"
                         "? LPT1 is LPT1.PRN (in the current directory): cannot create it: Is a "
                         "directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer.value_or("(unset)"));
    const Outcome r = horo(scratch.path, input, c.printer);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
  }
}

// Input for many sheets: far more than a pipe holds, so that horo still prints after the
// reader has gone.
fs::path many_people(const fs::path& dir) {
  const std::string one = read_file(EXAMPLES_DIR "/one_person.txt");
  const fs::path input = dir / "many.txt";
  std::ofstream out(input, std::ios::binary);
  for (int i = 0; i < 40; ++i) out << one;
  return input;
}

TEST(Printer, PipeWhoseReaderHasGoneIsAWriteFailure) {
  const ScratchDir scratch;
  const fs::path input = many_people(scratch.path);
  const fs::path fifo = scratch.path / "printer.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader takes the first 1000 bytes and goes.
  const int no_input = open("/dev/null", O_RDONLY);
  const pid_t reader = spawn({"sh", "-c", "head -c 1000 printer.fifo > got"}, scratch.path,
                             no_input, scratch.path / "reader-err.txt", std::nullopt);
  close(no_input);
  const Outcome r = horo(scratch.path, input, fifo.string());
  const Outcome head = finish(reader, scratch.path / "reader-err.txt");
  EXPECT_TRUE(r.exited) << "ended by signal " << r.status;
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("? Error: Unit 2, File LPT1 - Device offline Error Code 5, Status 32 Line "),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("\n? LPT1 is " + fifo.string() +
                       " (HORO_PRINTER): cannot write to it: Broken pipe\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(head.status, 0);
  EXPECT_EQ(read_file(scratch.path / "got").size(), 1000u);
}

}  // namespace
