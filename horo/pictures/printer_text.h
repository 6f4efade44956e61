// The printer's bytes as lines on pages (the rules are in pdf_sheets.h).
#pragma once

#include <string_view>
#include <vector>

namespace horo::pictures {

struct PrintedLine {
    int text_line;          // from 0, counted over the whole sheet
    std::string_view text;  // without the line feed and leading form feeds
};

struct PrintedPage {
    std::vector<PrintedLine> lines;  // lines[i] is the page's line i
};

// Splits a sheet's bytes into pages of at most lines_per_page lines.
std::vector<PrintedPage> paginate(std::string_view bytes, int lines_per_page);

// Calls cell(column, byte) for each byte of the line that puts ink on the paper, in the
// order printed (over-printing after a carriage return); the blank prints nothing.
template <typename Cell>
void for_each_printed(std::string_view text, Cell&& cell) {
    int column = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\r') {
            column = 0;
        } else if (c == '\t') {
            column = (column / 8 + 1) * 8;
        } else if (c >= 0x20 && c != 0x7F) {
            if (c != ' ' && c != 0xFF) cell(column, c);  // 255 is the no-break space
            ++column;
        }
    }
}

// The columns a line needs: one past its last printed character.
int printed_width(std::string_view text);

}  // namespace horo::pictures
