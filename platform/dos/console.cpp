// DOS console output, BIOS keyboard and video, and the speaker, over a POSIX terminal or plain
// streams.
#include "platform/dos/dos.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace platform::dos {

namespace {

constexpr char bell = '\a';

int output_terminal = -1;  // unknown yet

// What must be undone on every way out: the terminal mode while a key is read, the hidden
// cursor and the colours while text is written into "video memory".
struct terminal_restore {
    bool raw = false;
    termios saved{};
    bool cursor_hidden = false;
};
terminal_restore restore;

void restore_terminal() {
    if (restore.raw) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &restore.saved);
        restore.raw = false;
    }
    if (restore.cursor_hidden) {
        static constexpr char show[] = "\x1b[?25h\x1b[0m";
        (void)!::write(STDOUT_FILENO, show, sizeof show - 1);
        restore.cursor_hidden = false;
    }
}

// The signals that end a program by default and can be caught, with what was there before.
constexpr int caught_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
struct sigaction previous_actions[std::size(caught_signals)];

void on_signal(int signal_number) {
    restore_terminal();  // only async-signal-safe calls inside
    detail::delete_files_of_ours();
    for (std::size_t i = 0; i < std::size(caught_signals); ++i) {
        if (caught_signals[i] == signal_number)
            ::sigaction(signal_number, &previous_actions[i], nullptr);
    }
    ::raise(signal_number);
}

// A plain log has no carriage returns and no bells.
void put(char c) {
    if ((c == bell || c == '\r') && !output_is_terminal()) return;
    std::fputc(c, stdout);
}

// Scan codes of the PC keyboard (set 1, as int 16h reports them) for the printable characters.
struct scan_entry {
    char character;  // unshifted and shifted share the key
    std::uint8_t scan;
};
static constexpr scan_entry scan_codes[] = {
    // digit row
    {'1', 0x02},
    {'!', 0x02},
    {'2', 0x03},
    {'@', 0x03},
    {'3', 0x04},
    {'#', 0x04},
    {'4', 0x05},
    {'$', 0x05},
    {'5', 0x06},
    {'%', 0x06},
    {'6', 0x07},
    {'^', 0x07},
    {'7', 0x08},
    {'&', 0x08},
    {'8', 0x09},
    {'*', 0x09},
    {'9', 0x0A},
    {'(', 0x0A},
    {'0', 0x0B},
    {')', 0x0B},
    {'-', 0x0C},
    {'_', 0x0C},
    {'=', 0x0D},
    {'+', 0x0D},
    // top letter row
    {'q', 0x10},
    {'w', 0x11},
    {'e', 0x12},
    {'r', 0x13},
    {'t', 0x14},
    {'y', 0x15},
    {'u', 0x16},
    {'i', 0x17},
    {'o', 0x18},
    {'p', 0x19},
    {'[', 0x1A},
    {'{', 0x1A},
    {']', 0x1B},
    {'}', 0x1B},
    // home row
    {'a', 0x1E},
    {'s', 0x1F},
    {'d', 0x20},
    {'f', 0x21},
    {'g', 0x22},
    {'h', 0x23},
    {'j', 0x24},
    {'k', 0x25},
    {'l', 0x26},
    {';', 0x27},
    {':', 0x27},
    {'\'', 0x28},
    {'"', 0x28},
    {'`', 0x29},
    {'~', 0x29},
    {'\\', 0x2B},
    {'|', 0x2B},
    // bottom row
    {'z', 0x2C},
    {'x', 0x2D},
    {'c', 0x2E},
    {'v', 0x2F},
    {'b', 0x30},
    {'n', 0x31},
    {'m', 0x32},
    {',', 0x33},
    {'<', 0x33},
    {'.', 0x34},
    {'>', 0x34},
    {'/', 0x35},
    {'?', 0x35},
    // others
    {' ', 0x39},
    {'\r', 0x1C},
    {'\n', 0x1C},
    {'\t', 0x0F},
    {'\b', 0x0E},
    {'\x7f', 0x0E},
    {'\x1b', 0x01},
};

// Final bytes of the cursor keys' ANSI sequences and the scan codes of those keys.
struct sequence_entry {
    char final_byte;
    std::uint8_t scan;
};
static constexpr sequence_entry cursor_keys[] = {
    {'A', 0x48}, {'B', 0x50}, {'C', 0x4D}, {'D', 0x4B}, {'H', 0x47}, {'F', 0x4F},
};

bool byte_within(int milliseconds, unsigned char& c) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, milliseconds) <= 0) return false;
    return ::read(STDIN_FILENO, &c, 1) == 1;
}

// Reads one byte; false at the end of input.
bool read_byte(unsigned char& c) {
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

// After ESC on a terminal: a cursor key sends ESC [ A and the like within a few milliseconds;
// a lone ESC is the Esc key. The whole sequence is one key, never three.
key escape_key() {
    unsigned char c;
    if (!byte_within(50, c)) return {0x01, 0x1B};
    if (c != '[' && c != 'O') return {0, 0};
    for (int i = 0; i < 16 && byte_within(50, c); ++i) {
        if (c >= 0x40 && c <= 0x7E) {
            for (const auto& k : cursor_keys) {
                if (k.final_byte == static_cast<char>(c)) return {k.scan, 0};
            }
            return {0, 0};
        }
    }
    return {0, 0};
}

constexpr key end_of_input_key{0x31, 'N'};

// The CGA colours 0..7 (black, blue, green, cyan, red, magenta, brown, grey) in ANSI order.
static constexpr int ansi_colour[] = {0, 4, 2, 6, 1, 5, 3, 7};

void put_attribute(std::uint8_t attribute) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    std::printf("\x1b[%d;%dm", (foreground >= 8 ? 90 : 30) + ansi_colour[foreground & 7],
                40 + ansi_colour[background]);
}

bool ansi() {
    return video_display() != display_kind::none;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Output.

bool output_is_terminal() {
    if (output_terminal < 0) output_terminal = ::isatty(STDOUT_FILENO) ? 1 : 0;
    return output_terminal == 1;
}

void write_text(const char* text, std::size_t count) {
    if (output_is_terminal()) {
        std::fwrite(text, 1, count, stdout);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) put(text[i]);
}

void write_string(const char* text) {
    for (const char* p = text; *p != '$' && *p != '\0'; ++p) put(*p);
}

void write_char(char c) {
    put(c);
}

void fast_write_char(char c) {
    put(c);
}

// ---------------------------------------------------------------------------------------------
// Keyboard.

std::uint8_t scan_code_of(unsigned char c) {
    const unsigned char lower =
        (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
    for (const auto& e : scan_codes) {
        if (static_cast<unsigned char>(e.character) == lower) return e.scan;
    }
    return 0;  // other control bytes and non-ASCII: no key of ours
}

key read_key() {
    std::fflush(stdout);
    unsigned char c = 0;
    if (!::isatty(STDIN_FILENO)) {
        if (!read_byte(c)) return end_of_input_key;
        return {scan_code_of(c), c};
    }
    detail::install_signal_handlers();
    termios raw{};
    if (::tcgetattr(STDIN_FILENO, &restore.saved) != 0) {
        if (!read_byte(c)) return end_of_input_key;
        return {scan_code_of(c), c};
    }
    raw = restore.saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);  // ISIG stays: Ctrl-C still stops us
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    restore.raw = true;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    key result = end_of_input_key;
    if (read_byte(c)) result = c == 0x1B ? escape_key() : key{scan_code_of(c), c};
    ::tcsetattr(STDIN_FILENO, TCSANOW, &restore.saved);
    restore.raw = false;
    return result;
}

// ---------------------------------------------------------------------------------------------
// Video.

display_kind video_display() {
    static int kind = -1;
    if (kind < 0) {
        const char* term = std::getenv("TERM");
        const bool usable =
            output_is_terminal() && term != nullptr && std::strcmp(term, "dumb") != 0;
        kind =
            usable ? static_cast<int>(display_kind::colour) : static_cast<int>(display_kind::none);
    }
    return static_cast<display_kind>(kind);
}

std::uint16_t video_segment() {
    return video_display() == display_kind::monochrome ? 0xB000 : 0xB800;
}

std::uint16_t video_cursor_shape() {
    return 0x0607;
}  // the BIOS's underline cursor

void video_set_cursor_shape(std::uint16_t shape) {
    if (!ansi()) return;
    detail::install_signal_handlers();
    const bool hidden = (shape & 0x2000) != 0;
    std::fputs(hidden ? "\x1b[?25l" : "\x1b[?25h", stdout);
    std::fflush(stdout);
    restore.cursor_hidden = hidden;
}

void video_cursor_up(int rows) {
    if (ansi() && rows > 0) std::printf("\x1b[%dF", rows);
}

void video_write_line(const char* text, std::size_t count, std::uint8_t attribute) {
    if (!ansi()) {
        std::fwrite(text, 1, count, stdout);
        std::fputc('\n', stdout);
        return;
    }
    // Straight into video memory: the cursor stays where it was.
    std::fputs(
        "\x1b"
        "7\r",
        stdout);
    put_attribute(attribute);
    std::fwrite(text, 1, count, stdout);
    std::fputs(
        "\x1b[0m\x1b"
        "8",
        stdout);
}

// ---------------------------------------------------------------------------------------------
// Speaker.

void speaker_tone(std::uint16_t /*divisor*/) {
    if (!output_is_terminal()) return;
    std::fputc(bell, stdout);
    std::fflush(stdout);
}

void detail::install_signal_handlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::atexit(restore_terminal);
    for (std::size_t i = 0; i < std::size(caught_signals); ++i) {
        ::sigaction(caught_signals[i], nullptr, &previous_actions[i]);
        if (previous_actions[i].sa_handler == SIG_IGN)
            continue;  // ignored it stays (nohup, a shell)
        struct sigaction action {};
        action.sa_handler = on_signal;
        sigemptyset(&action.sa_mask);
        ::sigaction(caught_signals[i], &action, nullptr);
    }
}

}  // namespace platform::dos
