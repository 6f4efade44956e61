// Full-screen form services: fields placed by line and column on the 25 x 80 screen, the
// editing of a field, and the acceptance of one field or of a whole form.
//
// A field shows and edits `width` bytes of the caller's record in place. Text fields take
// printable characters, in UTF-8, and are stored padded with blanks; a character that does
// not fit in the bytes left is refused, and so is every character typed after it until
// another key, so that a text typed or pasted into a field too small is cut at its last
// whole character that fits. On the screen a text field takes `width` columns whatever
// its characters. Digit fields take the digits 0-9 only, are edited without their leading
// zeros and are stored with them when left. On
// entering a field its whole value is taken: the first character typed replaces it (so a
// value asked again is simply typed over), while Backspace, Delete, Left, Right, Home and
// End edit the value in place; characters are inserted at the cursor while there is room.
//
// Accepting a form: Tab, Down, Shift-Tab and Up move between its fields (round the ends), and
// Enter accepts the whole form from any field. Accepting one field: Enter or Tab ends it.
// Esc or Ctrl-C abandons the run: the driver throws Abandoned with the exit status (1 or 130);
// the field being edited keeps its stored value.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/screen/cells.h"
#include "platform/screen/keys.h"

namespace platform::screen {

enum class FieldKind : std::uint8_t { text, digits };

struct Field {
    int line = 1;
    int column = 1;
    int width = 1;  // bytes in the record, columns on the screen
    FieldKind kind = FieldKind::text;
    Attr attr = Attr::normal;
    char* value = nullptr;  // `width` bytes of the caller's record
};

// Draws a field's stored value with its attribute.
void show_field(CellBuffer& screen, const Field& field);

// The run was abandoned at the keyboard; nothing is to be written.
struct Abandoned {
    int exit_status;  // 1 for Esc, 130 for Ctrl-C
};

inline constexpr int kEscapeExitStatus = 1;
inline constexpr int kInterruptExitStatus = 130;

// Where the screen is shown and the keys come from: the terminal, or a script in tests.
class Console {
  public:
    virtual ~Console() = default;
    // Shows the screen (cursor included) and waits for the next key.
    virtual Key read_key(const CellBuffer& screen) = 0;
    // Shows the screen without waiting.
    virtual void show(const CellBuffer& screen) = 0;
    // Told when the acceptance of a field or form begins (the field the cursor starts in),
    // with the screen as it is then shown.
    virtual void accept_started(const Field& /*first*/, const CellBuffer& /*screen*/) {}
};

// The editing of one form, fed one key at a time.
class FormEditor {
  public:
    enum class Mode : std::uint8_t { form, single_field };
    enum class Outcome : std::uint8_t { editing, accepted, escape, interrupt };

    FormEditor(std::span<const Field> fields, Mode mode);
    Outcome handle(Key key);
    // Draws every field (the one being edited from its edit text) and places the cursor.
    void render(CellBuffer& screen) const;

    int active() const { return active_; }
    const std::string& edit_text() const { return edit_; }

  private:
    void enter_field(int index);
    void leave_field();
    void insert(std::string_view character);
    const Field& field() const { return fields_[static_cast<std::size_t>(active_)]; }

    std::span<const Field> fields_;
    Mode mode_;
    int active_ = 0;
    std::string edit_;       // the field's bytes while it is edited (no padding)
    int cursor_ = 0;         // place of the cursor in edit_, in bytes, between characters
    bool whole_ = true;      // the value as found on entering: the first character replaces it
    bool refusing_ = false;  // a character did not fit: the ones after it are refused too
};

// Accept the fields of a form (the cursor starts in the first); throws Abandoned.
void accept_form(Console& console, CellBuffer& screen, std::span<const Field> fields);
// Accept a single field; throws Abandoned.
void accept_field(Console& console, CellBuffer& screen, const Field& field);

}  // namespace platform::screen
