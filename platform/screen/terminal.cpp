#include "platform/screen/terminal.h"

#include "platform/screen/terminfo.h"

// Function forms only: ncurses' macros (timeout, move, clear...) would clash with names here.
// The wide-character functions, for characters beyond ASCII.
#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <stdexcept>

#include "platform/screen/utf8.h"

namespace platform::screen {

namespace {

// Everything a signal handler needs to give the terminal back, set up while the terminal is
// taken over: the terminal modes from before, and the control strings that leave the
// full-screen mode, reset the attributes and show the cursor.
struct EmergencyRestore {
    volatile sig_atomic_t armed = 0;
    struct termios modes {};
    char sequence[256] = {};
    std::size_t length = 0;
};
EmergencyRestore g_restore;
void (*volatile g_cleanup)() = nullptr;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalExitBase = 128;  // the shell's status for a program ended by a signal
// Reads that fail one after another without a key: the terminal has gone away.
constexpr int kMaxReadFailures = 1000;

void append_capability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
    const std::size_t n = std::strlen(s);
    if (g_restore.length + n >= sizeof g_restore.sequence) return;
    std::memcpy(g_restore.sequence + g_restore.length, s, n);
    g_restore.length += n;
}

void restore_from_signal() {
    if (!g_restore.armed) return;
    g_restore.armed = 0;
    if (g_restore.length > 0) {
        ssize_t ignored = write(STDOUT_FILENO, g_restore.sequence, g_restore.length);
        (void)ignored;
    }
    tcsetattr(STDIN_FILENO, TCSADRAIN, &g_restore.modes);
}

void on_signal(int sig) {
    restore_from_signal();
    if (g_cleanup != nullptr) g_cleanup();
    for (int s : kEndingSignals) {
        if (s == sig) _exit(kSignalExitBase + sig);
    }
    // A crash: end the way the signal would have ended the program.
    signal(sig, SIG_DFL);
    raise(sig);
}

void install_handlers() {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (int s : kEndingSignals) sigaddset(&action.sa_mask, s);
    for (int s : kEndingSignals) sigaction(s, &action, nullptr);
    for (int s : kCrashSignals) sigaction(s, &action, nullptr);
}

void remove_handlers() {
    for (int s : kEndingSignals) signal(s, SIG_DFL);
    for (int s : kCrashSignals) signal(s, SIG_DFL);
}

attr_t attributes(Attr attr) {
    switch (attr) {
        case Attr::normal:
            return A_NORMAL;
        case Attr::title:
            return A_BOLD | A_REVERSE;
        case Attr::heading:
            return A_BOLD | A_UNDERLINE;
        case Attr::instruction:
            return A_BOLD;
        case Attr::error:
            return A_BOLD | A_REVERSE;
        case Attr::field:
            return A_UNDERLINE;
        case Attr::editing:
            return A_REVERSE;
    }
    return A_NORMAL;
}

std::string too_small(int lines, int columns) {
    return "needs at least " + std::to_string(CellBuffer::kLines) + " lines x " +
           std::to_string(CellBuffer::kColumns) + " columns; this terminal has " +
           std::to_string(lines) + " x " + std::to_string(columns);
}

}  // namespace

std::string terminal_problem() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        return "needs a terminal: standard input and output must be a terminal";
    }
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row < CellBuffer::kLines || size.ws_col < CellBuffer::kColumns)) {
        return too_small(size.ws_row, size.ws_col);
    }
    return cursor_addressing_problem();
}

Terminal::Terminal() {
    struct termios modes {};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) {
        throw std::runtime_error(std::string("cannot read the terminal modes: ") +
                                 std::strerror(errno));
    }
    // The characters the terminal shows are those of the user's locale (UTF-8 for any
    // beyond ASCII).
    std::setlocale(LC_CTYPE, "");
    if (newterm(nullptr, stdout, stdin) == nullptr) {
        const char* term = getenv("TERM");
        throw std::runtime_error(std::string("cannot use the terminal of type \"") +
                                 (term ? term : "") + "\"");
    }
    if (LINES < CellBuffer::kLines || COLS < CellBuffer::kColumns) {
        const int lines = LINES;
        const int columns = COLS;
        endwin();
        throw std::runtime_error(too_small(lines, columns));
    }
    raw();  // Ctrl-C, Ctrl-Z and Ctrl-\ arrive as bytes, not signals
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);  // escape sequences are decoded by KeyDecoder
    meta(stdscr, TRUE);
    curs_set(1);

    g_restore.modes = modes;
    g_restore.length = 0;
    append_capability("sgr0");
    append_capability("cnorm");
    append_capability("rmcup");
    g_restore.armed = 1;
    install_handlers();
    active_ = true;
}

Terminal::~Terminal() {
    restore();
}

void Terminal::restore() {
    if (!active_) return;
    active_ = false;
    g_restore.armed = 0;
    endwin();
    remove_handlers();
}

void Terminal::set_signal_cleanup(void (*cleanup)()) {
    g_cleanup = cleanup;
}

namespace {

// A cell beyond ASCII: its character and combining marks as one wide-character cell.
void paint_wide(int line, int column, const Cell& c) {
    wchar_t text[CCHARW_MAX + 1] = {};
    int n = 0;
    for (std::size_t at = 0; at < c.size && n < CCHARW_MAX;) {
        char32_t code = '?';  // a byte that is not UTF-8
        const std::size_t k = utf8::decode(c.text(), at, code);
        text[n++] = static_cast<wchar_t>(k == 0 ? U'?' : code);
        at += k == 0 ? 1 : k;
    }
    cchar_t cell;
    setcchar(&cell, text, attributes(c.attr), 0, nullptr);
    mvwadd_wch(stdscr, line - 1, column - 1, &cell);
}

}  // namespace

void Terminal::paint(const CellBuffer& screen) {
    shown_ = screen;
    for (int line = 1; line <= CellBuffer::kLines; ++line) {
        for (int column = 1; column <= CellBuffer::kColumns; ++column) {
            const Cell& c = screen.cell(line, column);
            if (c.size == 0) continue;  // the second half of a wide character, drawn with it
            const auto first = static_cast<unsigned char>(c.bytes[0]);
            if (c.size == 1 && first < 0x80) {
                mvwaddch(stdscr, line - 1, column - 1,
                         static_cast<chtype>(first) | attributes(c.attr));
            } else {
                paint_wide(line, column, c);
            }
        }
    }
    wmove(stdscr, screen.cursor_line() - 1, screen.cursor_column() - 1);
}

void Terminal::show(const CellBuffer& screen) {
    paint(screen);
    wrefresh(stdscr);
}

Key Terminal::read_key(const CellBuffer& screen) {
    paint(screen);
    for (;;) {
        if (next_key_ < keys_.size()) return keys_[next_key_++];
        keys_.clear();
        next_key_ = 0;
        wtimeout(stdscr, decoder_.pending() ? KeyDecoder::kEscapeWaitMs : -1);
        const int c = wgetch(stdscr);  // refreshes the screen first
        if (c == ERR) {
            if (decoder_.pending()) {
                decoder_.timeout(keys_);
            } else if (++read_failures_ > kMaxReadFailures) {
                throw std::runtime_error("the terminal has stopped sending keys");
            }
            continue;
        }
        read_failures_ = 0;
        if (c == KEY_RESIZE) {
            clearok(curscr, TRUE);
            paint(shown_);
            continue;
        }
        if (c >= 0 && c <= 0xFF) decoder_.feed(static_cast<unsigned char>(c), keys_);
    }
}

}  // namespace platform::screen
