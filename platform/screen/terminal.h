// The real terminal as a console, over ncurses. Only this file and its source touch the
// terminal; everything above works on the in-memory screen.
//
// While a Terminal lives, the terminal is in raw mode (Ctrl-C arrives as a key), keys are
// decoded by KeyDecoder (so Esc counts after KeyDecoder::kEscapeWaitMs, not ncurses' second)
// and a resize repaints the whole screen. The terminal is given back by the destructor, and
// also when the program is ended by a signal: SIGINT, SIGTERM, SIGHUP and SIGQUIT end it with
// status 128 + signal number (130 for SIGINT); a crash signal (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT) is raised again after the terminal has been given back.
#pragma once

#include <string>
#include <vector>

#include "platform/screen/cells.h"
#include "platform/screen/form.h"
#include "platform/screen/keys.h"

namespace platform::screen {

// Why this process cannot show the screen, or an empty text when it can: standard input
// and output must both be a terminal, of at least 25 lines of 80 columns, whose type
// (TERM) is known and can place the cursor.
std::string terminal_problem();

class Terminal final : public Console {
  public:
    // Takes the terminal over; throws std::runtime_error when it cannot (the terminal is then
    // left as it was).
    Terminal();
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    Key read_key(const CellBuffer& screen) override;
    void show(const CellBuffer& screen) override;
    // Gives the terminal back now (the destructor then does nothing).
    void restore();

    // A routine run when a signal ends the program, after the terminal has been given back;
    // it must be async-signal-safe. Null for none.
    static void set_signal_cleanup(void (*cleanup)());

  private:
    void paint(const CellBuffer& screen);

    bool active_ = false;
    KeyDecoder decoder_;
    std::vector<Key> keys_;
    std::size_t next_key_ = 0;
    CellBuffer shown_;  // what is on the terminal, for repainting after a resize
    int read_failures_ = 0;
};

}  // namespace platform::screen
