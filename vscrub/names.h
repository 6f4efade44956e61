// File and directory names as vscrub shows them: a name is anybody's text, and a terminal
// takes some bytes for orders (clear the screen, hide what follows, set the title).
#pragma once

#include <string>

// The name with every byte that is no printable character written as an escape, as `ls -b`
// shows it: \a \b \t \n \v \f \r, \\ for the backslash itself, and \ooo (three octal digits)
// for any other control character (C0, DEL, the C1 range U+0080..U+009F), for the
// bidirectional controls (which can reorder the text around them) and for each byte that is
// not part of a well-formed UTF-8 character. Everything else is shown as it is.
std::string shown_name(const char* name);
