// The real birthform in a real terminal: a detached tmux session of 80 x 25 on a private
// server, keys sent with send-keys, the screen read with capture-pane. Each test runs in its
// own temporary directory holding OUTFLE; the shell around the program writes its exit
// status and the terminal modes after it ended, then keeps the pane open (a dead pane's
// cursor is tmux's, not the program's). Skipped when tmux is not installed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Long enough for a slow machine under the sanitizers; polling ends as soon as it can.
constexpr auto kWaitLimit = std::chrono::seconds(20);
constexpr auto kPollStep = std::chrono::milliseconds(20);

std::string quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command; returns its standard output, and its exit status in *status.
std::string shell(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int st = pclose(p);
  if (status != nullptr) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool tmux_available() {
  int status = 0;
  shell("command -v tmux >/dev/null 2>&1", &status);
  return status == 0;
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_available()) GTEST_SKIP() << "tmux is not installed; the terminal tests are skipped";
    std::string templ = (fs::temp_directory_path() / "birthform-tty-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    socket_ = "birthform-test-" + std::to_string(getpid()) + "-" + dir_.filename().string();
    fs::copy_file(SHIPPED_CITY_FILE, dir_ / "OUTFLE");
    std::ofstream(dir_ / "tmux.conf") << "set -g status off\n"

                                         "set -g default-terminal screen\n"
                                         "set -g default-size 80x25\n";
  }

  void TearDown() override {
    if (!socket_.empty()) tmux("kill-server");
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string tmux(const std::string& args, int* status = nullptr) {
    return shell("env -u TMUX tmux -L " + socket_ + " -f " + quote((dir_ / "tmux.conf").string()) +
                     " " + args + " 2>&1",
                 status);
  }

  // Starts the program (the shell command `program`, the program by default) in a terminal
  // of the given size; the status and the terminal modes are written when it ends.
  void start(int columns = 80, int lines = 25, const std::string& program = "") {
    const std::string run = program.empty() ? quote(BIRTHFORM_PROGRAM) : program;
    const std::string command = "cd " + quote(dir_.string()) + " || exit; " + run +
                                "; echo $? > status.tmp; stty -a > stty.txt; mv status.tmp status; exec sleep 600";
    int status = 0;
    const std::string out = tmux("new-session -d -s main -x " + std::to_string(columns) + " -y " +
                                     std::to_string(lines) + " " + quote(command),
                                 &status);
    ASSERT_EQ(status, 0) << out;
  }

  void keys(const std::string& literal) { tmux("send-keys -t main -l " + quote(literal)); }
  void key(const std::string& names) { tmux("send-keys -t main " + names); }
  std::string screen() { return tmux("capture-pane -p -t main"); }
  // The screen with lines that wrapped at the right edge joined again.
  std::string joined_screen() { return tmux("capture-pane -p -J -t main"); }

  // Polls the screen until it shows the text (true) or the wait runs out (false).
  bool wait_for(const std::string& text) {
    return poll([&] { return screen().find(text) != std::string::npos; });
  }
  bool poll(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kWaitLimit;
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      std::this_thread::sleep_for(kPollStep);
    }
    return done();
  }

  // Waits for the program to end; its exit status (-1 if it did not end).
  int exit_status() {
    if (!poll([&] { return fs::exists(dir_ / "status"); })) return -1;
    return std::stoi(read_file(dir_ / "status"));
  }

  // The terminal modes after the program: canonical input, echo and signals back on.
  void expect_terminal_restored() {
    std::istringstream modes(read_file(dir_ / "stty.txt"));
    std::vector<std::string> words;
    for (std::string w; modes >> w;) words.push_back(w.back() == ';' ? w.substr(0, w.size() - 1) : w);
    for (const char* flag : {"icanon", "echo", "isig", "icrnl"}) {
      EXPECT_NE(std::find(words.begin(), words.end(), flag), words.end()) << flag;
    }
    // tmux may still be reading the program's last output when the shell has finished.
    const auto flags = [&] { return tmux("display -p -t main '#{alternate_on} #{cursor_flag}'"); };
    EXPECT_TRUE(poll([&] { return flags() == "0 1\n"; }))
        << "alternate screen, cursor shown: " << flags();
  }

  // Line n (1-based) of a screen capture.
  static std::string line(const std::string& capture, int n) {
    std::istringstream in(capture);
    std::string s;
    for (int i = 0; i < n; ++i) std::getline(in, s);
    return s;
  }

  fs::path dir_;
  std::string socket_;
};

TEST_F(TerminalTest, WholeRunWritesTheRecordAfterEarlierOnes) {
  const std::string earlier = std::string(85, 'E') + "\n";
  std::ofstream(dir_ / "SCREEN.DAT", std::ios::binary) << earlier;
  start();
  ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
  const std::string list = screen();
  EXPECT_EQ(line(list, 1), "                                          !01 AGRA           25 MADURAI");
  EXPECT_EQ(line(list, 24).substr(42), "!24 LUCKNOW        48 VARANASI");

  keys("5");
  key("Enter");
  ASSERT_TRUE(wait_for("HOROSCOPE DATA ENTRY SCREEN")) << screen();
  // Backspace as DEL and as BS, Shift-Tab back to the name, LF as Enter.
  keys("RAMAXY");
  key("BSpace C-h");
  key("Tab");
  keys("15");
  key("Tab");
  keys("8");
  key("Tab");
  keys("1947");
  key("Tab");
  keys("5");
  key("Tab");
  keys("29");
  key("Tab");
  keys("1");
  key("BTab BTab BTab BTab BTab BTab End");  // End keeps the name and types after it
  keys(" KRISHNA");
  ASSERT_TRUE(wait_for("Name:          RAMA KRISHNA")) << screen();
  const std::string form = screen();
  EXPECT_EQ(line(form, 7).substr(0, 28), "   Place of birth:BANGALORE ");
  EXPECT_EQ(line(form, 9).substr(0, 40), "   Latitude: 012 58 N Longitude 077 36 E");
  EXPECT_EQ(line(form, 14).substr(0, 36), "                  Day:     15    00 ");
  EXPECT_EQ(line(form, 20).substr(0, 30), "        Type '1'            1 ");
  key("C-j");

  ASSERT_EQ(exit_status(), 0) << screen();
  EXPECT_EQ(read_file(dir_ / "SCREEN.DAT"),
            earlier +
                "RAMA KRISHNA            BANGALORE               01258N07736E"
                "1508194705291408194723591\n");
  // The review form is left on the screen.
  EXPECT_TRUE(wait_for("                  Min:     29    59")) << screen();
  EXPECT_NE(screen().find("                 Hour:     05    23"), std::string::npos) << screen();
  expect_terminal_restored();
}

TEST_F(TerminalTest, UnknownCityAndAnEntryAskedAgain) {
  start();
  ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
  keys("99");
  key("Enter");
  ASSERT_TRUE(wait_for("HOROSCOPE DATA ENTRY SCREEN")) << screen();
  for (const char* answer : {"MY VILLAGE", "180", "0", "N", "76", "59", "E"}) {
    keys(answer);
    key("Enter");
  }
  keys("SITA");
  key("Tab");
  keys("1");
  key("Tab");
  keys("3");
  key("Tab");
  keys("1900");
  key("Tab");
  keys("5");
  key("Tab");
  keys("29");
  key("Tab");
  keys("1");
  key("Enter");
  ASSERT_TRUE(wait_for("CORRECT RANGE FOR LAT/LONG IS")) << screen();
  EXPECT_EQ(line(screen(), 24).substr(51), "CORRECT RANGE FOR LAT/LONG IS");
  keys("11");
  key("Enter");
  ASSERT_EQ(exit_status(), 0) << screen();
  EXPECT_EQ(read_file(dir_ / "SCREEN.DAT"),
            "SITA                    MY VILLAGE              01100N07659E"
            "0103190005292802190023591\n");
}

TEST_F(TerminalTest, EscAndCtrlCAbandonWithoutWriting) {
  struct Case {
    const char* key;
    int status;
  };
  for (const Case& c : {Case{"Escape", 1}, Case{"C-c", 130}}) {
    SCOPED_TRACE(c.key);
    TearDown();
    SetUp();
    start();
    ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
    keys("5");
    key("Enter");
    ASSERT_TRUE(wait_for("HOROSCOPE DATA ENTRY SCREEN")) << screen();
    keys("RAMA");
    key(c.key);
    EXPECT_EQ(exit_status(), c.status) << screen();
    EXPECT_FALSE(fs::exists(dir_ / "SCREEN.DAT"));  // created at start, removed again
    expect_terminal_restored();
  }
}

TEST_F(TerminalTest, SignalsRestoreTheTerminal) {
  struct Case {
    int signal;
    int status;  // as the shell reports it
  };
  for (const Case& c : {Case{SIGTERM, 128 + SIGTERM}, Case{SIGSEGV, 128 + SIGSEGV}}) {
    SCOPED_TRACE(c.signal);
    TearDown();
    SetUp();
    std::ofstream(dir_ / "SCREEN.DAT", std::ios::binary) << "KEPT\n";
    // In the background so that the shell can report the pid; the terminal stays its input.
    start(80, 25, quote(BIRTHFORM_PROGRAM) + " </dev/tty & echo $! > pid; wait $!");
    ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
    ASSERT_TRUE(poll([&] { return read_file(dir_ / "pid").find('\n') != std::string::npos; }));
    const pid_t pid = std::stoi(read_file(dir_ / "pid"));
    ASSERT_EQ(kill(pid, c.signal), 0);
    EXPECT_EQ(exit_status(), c.status) << screen();
    EXPECT_EQ(read_file(dir_ / "SCREEN.DAT"), "KEPT\n");
    expect_terminal_restored();
  }
}

TEST_F(TerminalTest, ResizeRedraws) {
  start();
  ASSERT_TRUE(wait_for("Please enter code of city of birth")) << screen();
  // Shrinking cuts the city list off; growing again shows it only if the program redraws.
  tmux("resize-window -t main -x 50 -y 25");
  ASSERT_TRUE(poll([&] { return line(screen(), 1).size() <= 50; }));
  tmux("resize-window -t main -x 80 -y 25");
  ASSERT_TRUE(wait_for("25 MADURAI")) << screen();
  key("Escape");
  EXPECT_EQ(exit_status(), 1);
}

TEST_F(TerminalTest, SmallTerminalIsRefusedBeforeDrawing) {
  start(80, 24);
  EXPECT_EQ(exit_status(), 2);
  EXPECT_TRUE(wait_for("birthform: needs at least 25 lines x 80 columns; this terminal has 24 x 80"))
      << screen();
  const std::string shown = screen();
  EXPECT_EQ(shown.find("!01 AGRA"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "SCREEN.DAT"));
}

TEST_F(TerminalTest, UnwritableScreenDatIsReportedBeforeDrawing) {
  fs::create_directory(dir_ / "SCREEN.DAT");
  start();
  EXPECT_EQ(exit_status(), 2);
  EXPECT_TRUE(wait_for("birthform: cannot open SCREEN.DAT: Is a directory")) << screen();
  EXPECT_EQ(screen().find("!01 AGRA"), std::string::npos);
}

TEST_F(TerminalTest, MissingCityFileIsReported) {
  start(80, 25, "BIRTHFORM_CITIES=nowhere " + quote(BIRTHFORM_PROGRAM));
  EXPECT_EQ(exit_status(), 2);
  EXPECT_TRUE(wait_for("birthform: cannot open the city file nowhere")) << screen();
  EXPECT_FALSE(fs::exists(dir_ / "SCREEN.DAT"));
}

// Without a terminal at all: a message, status 2.
TEST(Program, RefusesToStartWithoutATerminal) {
  std::string templ = (fs::temp_directory_path() / "birthform-run-XXXXXX").string();
  ASSERT_NE(mkdtemp(templ.data()), nullptr);
  const fs::path dir = templ;
  int status = 0;
  std::string out = shell("cd " + quote(dir.string()) + " && " + quote(BIRTHFORM_PROGRAM) +
                              " </dev/null 2>&1",
                          &status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out, "birthform: needs a terminal: standard input and output must be a terminal\n");
  EXPECT_FALSE(fs::exists(dir / "SCREEN.DAT"));
  fs::remove_all(dir);
}

TEST_F(TerminalTest, BadCityFileIsReportedWithItsLine) {
  std::ofstream(dir_ / "OUTFLE", std::ios::app) << "51SOMEWHERE      2500N07500E\n";
  start();
  EXPECT_EQ(exit_status(), 2);
  EXPECT_TRUE(poll([&] {
    return joined_screen().find("birthform: city file OUTFLE, line 51: a city record has 29 "
                                "characters, this line has 28") != std::string::npos;
  })) << joined_screen();
  EXPECT_FALSE(fs::exists(dir_ / "SCREEN.DAT"));
}

}  // namespace
