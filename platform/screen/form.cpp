#include "platform/screen/form.h"

#include <algorithm>

namespace screenio {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The edit text of a stored value: a text field without its trailing blanks, a digit field
// without its leading zeros (so that typing starts in an empty field).
std::string load(const Field& f) {
  std::string s(f.value, static_cast<std::size_t>(f.width));
  if (f.kind == FieldKind::text) {
    s.erase(s.find_last_not_of(' ') + 1);
  } else {
    s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
    s.erase(s.find_last_not_of(' ') + 1);
  }
  return s;
}

// The stored value of an edit text: padded with blanks, or with leading zeros.
void store(const Field& f, const std::string& edit) {
  const auto width = static_cast<std::size_t>(f.width);
  std::string s = edit.substr(0, width);
  if (f.kind == FieldKind::text) s.append(width - s.size(), ' ');
  else s.insert(0, width - s.size(), '0');
  std::copy(s.begin(), s.end(), f.value);
}

}  // namespace

void show_field(CellBuffer& screen, const Field& field) {
  screen.put(field.line, field.column,
             std::string_view(field.value, static_cast<std::size_t>(field.width)), field.attr);
}

FormEditor::FormEditor(std::span<const Field> fields, Mode mode) : fields_(fields), mode_(mode) {
  enter_field(0);
}

void FormEditor::enter_field(int index) {
  active_ = index;
  edit_ = load(field());
  cursor_ = static_cast<int>(edit_.size());
  whole_ = true;
}

void FormEditor::leave_field() { store(field(), edit_); }

FormEditor::Outcome FormEditor::handle(Key key) {
  const int count = static_cast<int>(fields_.size());
  if (key.kind == KeyKind::character && field().kind == FieldKind::digits && !is_digit(key.ch)) {
    return Outcome::editing;  // refused, as if never typed
  }
  if (whole_ && key.kind == KeyKind::character) {
    edit_.clear();
    cursor_ = 0;
  }
  whole_ = false;
  const int size = static_cast<int>(edit_.size());
  switch (key.kind) {
    case KeyKind::character:
      if (size < field().width) {
        edit_.insert(static_cast<std::size_t>(cursor_), 1, key.ch);
        ++cursor_;
      }
      break;
    case KeyKind::backspace:
      if (cursor_ > 0) edit_.erase(static_cast<std::size_t>(--cursor_), 1);
      break;
    case KeyKind::delete_char:
      if (cursor_ < size) edit_.erase(static_cast<std::size_t>(cursor_), 1);
      break;
    case KeyKind::left: cursor_ = std::max(cursor_ - 1, 0); break;
    case KeyKind::right: cursor_ = std::min(cursor_ + 1, size); break;
    case KeyKind::home: cursor_ = 0; break;
    case KeyKind::end: cursor_ = size; break;
    case KeyKind::enter:
      leave_field();
      return Outcome::accepted;
    case KeyKind::tab:
    case KeyKind::down:
      if (mode_ == Mode::single_field) {
        if (key.kind == KeyKind::down) break;
        leave_field();
        return Outcome::accepted;
      }
      leave_field();
      enter_field((active_ + 1) % count);
      break;
    case KeyKind::back_tab:
    case KeyKind::up:
      if (mode_ == Mode::single_field) break;
      leave_field();
      enter_field((active_ + count - 1) % count);
      break;
    case KeyKind::escape: return Outcome::escape;
    case KeyKind::interrupt: return Outcome::interrupt;
  }
  return Outcome::editing;
}

void FormEditor::render(CellBuffer& screen) const {
  for (const Field& f : fields_) show_field(screen, f);
  const Field& f = field();
  std::string shown = edit_;
  shown.resize(static_cast<std::size_t>(f.width), ' ');
  screen.put(f.line, f.column, shown, Attr::editing);
  // The cursor stays inside the field, on its last cell when the field is full.
  screen.set_cursor(f.line, f.column + std::min(cursor_, f.width - 1));
}

namespace {

void run_editor(Console& console, CellBuffer& screen, std::span<const Field> fields,
                FormEditor::Mode mode) {
  FormEditor editor(fields, mode);
  editor.render(screen);
  console.accept_started(fields.front(), screen);
  for (;;) {
    switch (editor.handle(console.read_key(screen))) {
      case FormEditor::Outcome::editing:
        editor.render(screen);
        break;
      case FormEditor::Outcome::accepted:
        for (const Field& f : fields) show_field(screen, f);
        return;
      case FormEditor::Outcome::escape: throw Abandoned{kEscapeExitStatus};
      case FormEditor::Outcome::interrupt: throw Abandoned{kInterruptExitStatus};
    }
  }
}

}  // namespace

void accept_form(Console& console, CellBuffer& screen, std::span<const Field> fields) {
  run_editor(console, screen, fields, FormEditor::Mode::form);
}

void accept_field(Console& console, CellBuffer& screen, const Field& field) {
  run_editor(console, screen, std::span<const Field>(&field, 1), FormEditor::Mode::single_field);
}

}  // namespace screenio
