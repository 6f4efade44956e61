/*
 * Checks TERM, then its terminfo entry, then that entry's cup capability, and returns the reason
 * for the first check that fails; a loaded entry is freed again before the return.
 */
#include "platform/screen/terminfo.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace platform::screen {

std::string cursor_addressing_problem() {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        return "TERM is not set: the type of the terminal is not known";
    }
    const std::string quoted = std::string("\"") + type + "\"";
    // Given a place for the status, setupterm returns an error instead of printing a message and
    // ending the program.
    int status = 0;
    // Reads the entry without taking the terminal over; nothing is written.
    if (setupterm(type, STDOUT_FILENO, &status) != OK) {
        return status == -1 ? "no terminfo database to describe the terminal " + quoted
                            : "the terminal type " + quoted + " has no terminfo entry";
    }
    // tigetstr gives null for an absent capability and -1 for a name that is no string capability.
    char* cup = tigetstr(const_cast<char*>("cup"));
    const bool can_place = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    // cup belongs to the loaded entry, so it is judged before this frees it.
    del_curterm(cur_term);
    if (!can_place) {
        return "the terminal type " + quoted +
               " cannot place the cursor: its terminfo entry has no cup (cursor_address)";
    }
    return {};
}

}  // namespace platform::screen
