// The 25 x 80 text screen of the forms, held in memory: one character and one display
// attribute per cell, and the cursor. Forms draw here; a console shows it.
// Lines and columns count from 1 (line 1 at the top, column 1 at the left).
//
// Texts are UTF-8. A character takes the columns the C library gives it: a combining mark
// joins the cell of the character before it, a wide character takes two cells (the second
// holds nothing of its own), everything else one. Bytes that are not UTF-8 take a cell
// each, as they are.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::screen {

// Display attributes by their role; a console chooses how each looks.
enum class Attr : std::uint8_t {
    normal,
    title,        // the heading of a form
    heading,      // column headings
    instruction,  // lines telling the operator what to do
    error,        // error lines
    field,        // a field with an attribute of its own
    editing,      // the field being typed into
};

struct Cell {
    static constexpr std::size_t kMaxBytes = 15;  // a character and a few combining marks
    std::array<char, kMaxBytes> bytes{' '};       // the character shown here, UTF-8
    std::uint8_t size = 1;                        // 0: the second half of a wide character
    Attr attr = Attr::normal;
    std::string_view text() const { return {bytes.data(), size}; }
    bool operator==(const Cell&) const = default;
};

class CellBuffer {
  public:
    static constexpr int kLines = 25;
    static constexpr int kColumns = 80;

    // Blanks every cell and puts the cursor home.
    void clear();
    // Writes text from (line, column) to the right; whatever passes column 80 is cut, and a
    // place off the screen writes nothing. Returns the column after the text.
    int put(int line, int column, std::string_view text, Attr attr = Attr::normal);
    const Cell& cell(int line, int column) const { return cells_[index(line, column)]; }
    // The 80 cells of one line, as text.
    std::string row(int line) const;
    // All 25 lines without their trailing blanks, each ended by a line feed.
    std::string text() const;

    void set_cursor(int line, int column) {
        cursor_line_ = line;
        cursor_column_ = column;
    }
    int cursor_line() const { return cursor_line_; }
    int cursor_column() const { return cursor_column_; }

    bool operator==(const CellBuffer&) const = default;

  private:
    static int index(int line, int column) { return (line - 1) * kColumns + (column - 1); }
    void set(int line, int column, std::string_view character, Attr attr, int width);
    void blank_other_half(int line, int column);
    std::array<Cell, kLines * kColumns> cells_{};
    int cursor_line_ = 1;
    int cursor_column_ = 1;
};

}  // namespace platform::screen
