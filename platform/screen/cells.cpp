#include "platform/screen/cells.h"

#include <algorithm>

#include "platform/screen/utf8.h"

namespace platform::screen {

void CellBuffer::clear() {
    cells_.fill(Cell{});
    cursor_line_ = 1;
    cursor_column_ = 1;
}

// A wide character loses its other half when one half is written over.
void CellBuffer::blank_other_half(int line, int column) {
    if (cell(line, column).size == 0 && column > 1) {
        cells_[index(line, column - 1)] = Cell{{' '}, 1, cell(line, column - 1).attr};
    }
    if (column < kColumns && cell(line, column + 1).size == 0) {
        cells_[index(line, column + 1)] = Cell{{' '}, 1, cell(line, column + 1).attr};
    }
}

void CellBuffer::set(int line, int column, std::string_view character, Attr attr, int width) {
    blank_other_half(line, column);
    if (width == 2) blank_other_half(line, column + 1);
    Cell c{{}, static_cast<std::uint8_t>(character.size()), attr};
    std::copy(character.begin(), character.end(), c.bytes.begin());
    cells_[index(line, column)] = c;
    if (width == 2) cells_[index(line, column + 1)] = Cell{{}, 0, attr};
}

int CellBuffer::put(int line, int column, std::string_view text, Attr attr) {
    const bool on_line = line >= 1 && line <= kLines;
    int c = column;
    bool after_character = false;  // a character of this text stands before column c
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = 0;
        std::size_t n = utf8::decode(text, at, code);
        int width = 1;
        if (n == 0) {
            n = 1;  // not UTF-8: the byte as it is
        } else {
            width = utf8::columns(code);
            if (width == 0 && !after_character) width = 1;  // a mark with nothing to join
        }
        const std::string_view character = text.substr(at, n);
        at += n;
        if (width == 0) {
            // A combining mark joins the cell of the character before it, while there is room.
            int base = c - 1;
            if (on_line && base >= 1 && base <= kColumns) {
                if (cell(line, base).size == 0 && base > 1) --base;
                Cell& b = cells_[index(line, base)];
                if (b.size + character.size() <= Cell::kMaxBytes) {
                    std::copy(character.begin(), character.end(), b.bytes.begin() + b.size);
                    b.size = static_cast<std::uint8_t>(b.size + character.size());
                }
            }
            continue;
        }
        if (on_line && c >= 1 && c + width - 1 <= kColumns) {
            set(line, c, character, attr, width);
        } else if (on_line && c == kColumns) {
            set(line, c, " ", attr, 1);  // half a wide character does not fit
        }
        after_character = true;
        c += width;
    }
    return c;
}

std::string CellBuffer::row(int line) const {
    std::string out;
    out.reserve(kColumns);
    for (int c = 1; c <= kColumns; ++c) out += cell(line, c).text();
    return out;
}

std::string CellBuffer::text() const {
    std::string out;
    for (int line = 1; line <= kLines; ++line) {
        std::string r = row(line);
        r.erase(r.find_last_not_of(' ') + 1);
        out += r;
        out += '\n';
    }
    return out;
}

}  // namespace platform::screen
