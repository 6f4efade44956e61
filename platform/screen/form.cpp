/*
 * Edits fields of a caller's record from keystrokes and draws them into a cell buffer. Both accept
 * functions go through run_editor, which passes each key from the console to a FormEditor and
 * renders again until an outcome ends the loop. The editor changes only its own copy of the active
 * field's text; the record gets it when the field is left, so a move must store the old field
 * before loading the next. Escape and interrupt skip that store and leave run_editor as an
 * Abandoned exception.
 */
#include "platform/screen/form.h"

#include <algorithm>

#include "platform/screen/utf8.h"

namespace platform::screen {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The edit text of a stored value: a text field without its trailing blanks, a digit field
// without its leading zeros (so that typing starts in an empty field).
std::string load(const Field& f) {
    std::string s(f.value, static_cast<std::size_t>(f.width));
    if (f.kind == FieldKind::text) {
        // In an all-blank value nothing is found: npos + 1 wraps to 0 and the whole text is
        // erased.
        s.erase(s.find_last_not_of(' ') + 1);
    } else {
        // For all zeros the search gives npos, which min turns into the size: "000" becomes empty,
        // "0070" becomes "70".
        s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
        s.erase(s.find_last_not_of(' ') + 1);
    }
    return s;
}

// The stored value of an edit text: padded with blanks, or with leading zeros.
void store(const Field& f, const std::string& edit) {
    const auto width = static_cast<std::size_t>(f.width);
    std::string s;
    if (f.kind == FieldKind::text) {
        s = utf8::fit(edit, width);
    } else {
        s = edit.substr(0, width);
        // The substr above keeps this difference from going below zero. With width 5, "42" is
        // stored as "00042" and an empty text as "00000".
        s.insert(0, width - s.size(), '0');
    }
    // Fills the field's bytes in the record and adds no terminating zero.
    std::copy(s.begin(), s.end(), f.value);
}

// Writes a text over a field's cells, blanks up to its width (the text's bytes may take
// fewer columns than the field has bytes).
void put_field_text(CellBuffer& screen, const Field& f, std::string_view text, Attr attr) {
    const int end = screen.put(f.line, f.column, text, attr);
    const int shown = end - f.column;
    if (shown < f.width) {
        screen.put(f.line, end, std::string(static_cast<std::size_t>(f.width - shown), ' '), attr);
    }
}

}  // namespace

void show_field(CellBuffer& screen, const Field& field) {
    const std::string_view value(field.value, static_cast<std::size_t>(field.width));
    put_field_text(screen, field, value, field.attr);
}

// There must be at least one field, as the first is loaded at once. The span does not own the
// fields, so they must outlive the editor.
FormEditor::FormEditor(std::span<const Field> fields, Mode mode) : fields_(fields), mode_(mode) {
    enter_field(0);
}

void FormEditor::enter_field(int index) {
    active_ = index;
    edit_ = load(field());
    cursor_ = static_cast<int>(edit_.size());
    whole_ = true;
    refusing_ = false;
}

void FormEditor::leave_field() {
    store(field(), edit_);
}

void FormEditor::insert(std::string_view character) {
    // Sizes are in bytes. With width 3 and "ab" entered, a two-byte character would make 4 and is
    // refused; a "c" typed next is refused too, although it would fit.
    if (refusing_ || edit_.size() + character.size() > static_cast<std::size_t>(field().width)) {
        refusing_ = true;
        return;
    }
    edit_.insert(static_cast<std::size_t>(cursor_), character);
    cursor_ += static_cast<int>(character.size());
}

FormEditor::Outcome FormEditor::handle(Key key) {
    const int count = static_cast<int>(fields_.size());
    // Tested before any state changes, so a refused key does not wipe a value that the next good
    // character should replace.
    if (key.kind == KeyKind::character &&
        ((field().kind == FieldKind::digits && (key.size != 1 || !is_digit(key.bytes[0]))) ||
         key.size > field().width)) {
        return Outcome::editing;  // refused, as if never typed
    }
    if (whole_ && key.kind == KeyKind::character) {
        edit_.clear();
        cursor_ = 0;
    }
    // Must come before the switch: moving to another field sets it again in enter_field.
    whole_ = false;
    if (key.kind != KeyKind::character) refusing_ = false;
    const int size = static_cast<int>(edit_.size());
    const auto at = static_cast<std::size_t>(cursor_);
    switch (key.kind) {
        case KeyKind::character:
            insert(key.text());
            break;
        case KeyKind::backspace:
            if (cursor_ > 0) {
                cursor_ = static_cast<int>(utf8::previous_char(edit_, at));
                // The cursor has already moved back, so the difference is the byte length of the
                // character removed.
                edit_.erase(static_cast<std::size_t>(cursor_),
                            at - static_cast<std::size_t>(cursor_));
            }
            break;
        case KeyKind::delete_char:
            if (cursor_ < size) edit_.erase(at, utf8::char_length(edit_, at));
            break;
        case KeyKind::left:
            cursor_ = static_cast<int>(utf8::previous_char(edit_, at));
            break;
        case KeyKind::right:
            if (cursor_ < size) cursor_ += static_cast<int>(utf8::char_length(edit_, at));
            break;
        case KeyKind::home:
            cursor_ = 0;
            break;
        case KeyKind::end:
            cursor_ = size;
            break;
        case KeyKind::enter:
            leave_field();
            return Outcome::accepted;
        case KeyKind::tab:
        case KeyKind::down:
            if (mode_ == Mode::single_field) {
                // The field stays active, but its value no longer counts as untouched: the next
                // character is inserted, not put in its place.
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
            // Adding count keeps the dividend from going negative: from field 0 of 3, (0 + 3 - 1)
            // % 3 gives 2.
            enter_field((active_ + count - 1) % count);
            break;
        case KeyKind::escape:
            // Fields left earlier have already been stored; only the active one keeps its old
            // value.
            return Outcome::escape;
        case KeyKind::interrupt:
            return Outcome::interrupt;
    }
    return Outcome::editing;
}

void FormEditor::render(CellBuffer& screen) const {
    for (const Field& f : fields_) show_field(screen, f);
    const Field& f = field();
    // Drawn after the loop so that it covers the stored value, which is out of date during
    // editing.
    put_field_text(screen, f, edit_, Attr::editing);
    // The cursor stays inside the field, on its last cell when the field is full.
    const int before =
        utf8::columns(std::string_view(edit_).substr(0, static_cast<std::size_t>(cursor_)));
    // With width 5 and five columns before the cursor, it is placed at column + 4.
    screen.set_cursor(f.line, f.column + std::min(before, f.width - 1));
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
                // Replaces the editing look with each field's own attribute and shows the values
                // as stored, leading zeros included.
                for (const Field& f : fields) show_field(screen, f);
                return;
            case FormEditor::Outcome::escape:
                throw Abandoned{kEscapeExitStatus};
            case FormEditor::Outcome::interrupt:
                throw Abandoned{kInterruptExitStatus};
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

}  // namespace platform::screen
