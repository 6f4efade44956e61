#include "platform/screen/cells.h"

namespace screenio {

void CellBuffer::clear() {
  cells_.fill(Cell{});
  cursor_line_ = 1;
  cursor_column_ = 1;
}

void CellBuffer::put(int line, int column, std::string_view text, Attr attr) {
  if (line < 1 || line > kLines) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = column + static_cast<int>(i);
    if (c > kColumns) break;
    if (c < 1) continue;
    cells_[index(line, c)] = Cell{text[i], attr};
  }
}

std::string CellBuffer::row(int line) const {
  std::string out(kColumns, ' ');
  for (int c = 1; c <= kColumns; ++c) out[c - 1] = cell(line, c).ch;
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

}  // namespace screenio
