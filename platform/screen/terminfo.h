// What the terminal's terminfo entry says it cannot do, for terminal_problem(). Kept apart
// from terminal.cpp because <term.h> defines a macro for every capability name.
#pragma once

#include <string>

namespace platform::screen {

// Empty when the terminal named by TERM can place the cursor anywhere on the screen
// (terminfo's cup, cursor_address, which every full-screen drawing here relies on); else
// why not, naming the terminal type and the capability.
std::string cursor_addressing_problem();

}  // namespace platform::screen
