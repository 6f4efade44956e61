// Field editing and form acceptance on the in-memory screen, keys from a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/form.h"
#include "platform/screen/scripted_console.h"

namespace platform::screen {
namespace {

// Two text fields and a digit field over one small record.
struct SmallForm : ::testing::Test {
    std::string record =
        "OLD "
        "007";                 // text 4, digits 3
    std::string other = "xy";  // text 2
    std::vector<Field> fields{
        {2, 10, 4, FieldKind::text, Attr::field, record.data()},
        {3, 10, 3, FieldKind::digits, Attr::normal, record.data() + 4},
        {4, 10, 2, FieldKind::text, Attr::normal, other.data()},
    };
    CellBuffer screen;

    void accept(const std::string& script) {
        ScriptedConsole console(script);
        accept_form(console, screen, fields);
        EXPECT_TRUE(console.script_used_up());
    }
};

TEST_F(SmallForm, EditingKeys) {
    struct Run {
        const char* script;
        std::string record;
        std::string other;
    };
    const Run runs[] = {
        {"\r", "OLD 007", "xy"},
        {"NEW\r", "NEW 007", "xy"},              // the first character replaces
        {"\tx5\r", "OLD 005", "xy"},             // a refused character does not
        {"\t\x1b[D\x1b[C4\r", "OLD 074", "xy"},  // a move keeps the value
        {"\b\b\bNEW\r", "NEW 007", "xy"},        // the cursor starts after the text
        {"\b\b\b\bTOOLONG\r", "TOOL007", "xy"},
        {"\x1b[H\x1b[3~X\r", "XLD 007", "xy"},
        {"\x1b[D\x1b[DZ\r", "OZLD007", "xy"},
        {"\t\b9\r", "OLD 009", "xy"},
        {"\t\bx-12\r", "OLD 012", "xy"},
        {"\t\b\r", "OLD 000", "xy"},
        {"\t\t\b\bab\x1b[Z\x1b[Z\b\r", "OL  007", "ab"},
        {"\x1b[A\b\r", "OLD 007", "x "},                // Up from the first goes round
        {"\x1b[B\x1b[B\x1b[B\b\b\r", "O   007", "xy"},  // Down round to the first
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.script);
        record = "OLD 007";
        other = "xy";
        accept(r.script);
        EXPECT_EQ(record, r.record);
        EXPECT_EQ(other, r.other);
    }
}

TEST_F(SmallForm, RendersFieldsAndCursor) {
    FormEditor editor(fields, FormEditor::Mode::form);
    editor.handle(named_key(KeyKind::tab));
    editor.render(screen);
    EXPECT_EQ(screen.row(2).substr(9, 4), "OLD ");
    EXPECT_EQ(screen.cell(2, 10).attr, Attr::field);
    EXPECT_EQ(screen.row(3).substr(9, 3), "7  ");  // being edited: without its zeros
    EXPECT_EQ(screen.cell(3, 10).attr, Attr::editing);
    EXPECT_EQ(screen.cursor_line(), 3);
    EXPECT_EQ(screen.cursor_column(), 11);
    editor.handle(named_key(KeyKind::end));  // keep the value, type after it
    editor.handle(char_key('1'));
    editor.handle(char_key('2'));
    editor.render(screen);
    EXPECT_EQ(screen.cursor_column(), 12);  // full: the cursor rests on the last cell
    EXPECT_EQ(editor.handle(named_key(KeyKind::enter)), FormEditor::Outcome::accepted);
    EXPECT_EQ(record, "OLD 712");
}

TEST_F(SmallForm, AcceptedFormShowsStoredValues) {
    accept("\t\b5\r");
    EXPECT_EQ(screen.row(3).substr(9, 3), "005");
    EXPECT_EQ(screen.cell(3, 10).attr, Attr::normal);
}

TEST_F(SmallForm, EscAndCtrlCAbandonWithTheirStatus) {
    struct Case {
        const char* script;
        int status;
    };
    for (const Case& t :
         {Case{"AB\x1b\xff", kEscapeExitStatus}, Case{"AB\x03", kInterruptExitStatus}}) {
        SCOPED_TRACE(t.status);
        record = "OLD 007";
        ScriptedConsole console(t.script);
        try {
            accept_form(console, screen, fields);
            ADD_FAILURE() << "not abandoned";
        } catch (const Abandoned& a) {
            EXPECT_EQ(a.exit_status, t.status);
        }
        EXPECT_EQ(record, "OLD 007");  // the field being typed into keeps its value
    }
}

TEST(AcceptField, EnterOrTabEndsItOtherMovesDoNot) {
    std::string value = "00";
    Field f{20, 50, 2, FieldKind::digits, Attr::normal, value.data()};
    CellBuffer screen;
    for (const char* script : {"4\x1b[A\x1b[B\x1b[Z"
                               "2\r",
                               "42\t"}) {
        SCOPED_TRACE(script);
        value = "00";
        ScriptedConsole console(script);
        accept_field(console, screen, f);
        EXPECT_EQ(value, "42");
        EXPECT_TRUE(console.script_used_up());
        ASSERT_EQ(console.asks.size(), 1u);
        EXPECT_EQ(console.asks[0].line, 20);
        EXPECT_EQ(console.asks[0].column, 50);
    }
}

// A text field of 6 bytes typed in UTF-8: characters go in whole or not at all; the keys
// that move and delete step over whole characters.
TEST(TextField, TakesWholeUtf8Characters) {
    const std::string e = "\xc3\xa9";       // two bytes
    const std::string na = "\xe0\xb4\xa8";  // three bytes
    struct Run {
        const char* what;
        std::string script;
        std::string stored;
    };
    const Run runs[] = {
        {"fits exactly", na + na + "\r", na + na},
        {"cut at the last whole character, the rest refused", "ab" + na + na + "x\r",
         "ab" + na + " "},
        {"after a refusal another key lets typing go on", "ab" + na + na + "\bx" + e + "\r",
         "abx" + e + " "},
        {"Backspace takes a whole character", "a" + na + e + "\b\b\r", "a     "},
        {"Left, Delete and Right over whole characters",
         "a" + na + e + "\x1b[D\x1b[D\x1b[3~\x1b[Cz\r", "a" + e + "z  "},
        {"a digit field takes no other digits",
         "\t\xd9\xa3"
         "3\r",
         "      "},
    };
    // A field of one byte keeps its value when a character of more is typed into it.
    std::string hemisphere = "N";
    const Field one{1, 10, 1, FieldKind::text, Attr::normal, hemisphere.data()};
    CellBuffer screen;
    ScriptedConsole console(e + "\r");
    accept_field(console, screen, one);
    EXPECT_EQ(hemisphere, "N");
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        std::string record =
            "      "
            "000";
        const std::vector<Field> fields{
            {1, 10, 6, FieldKind::text, Attr::field, record.data()},
            {2, 10, 3, FieldKind::digits, Attr::normal, record.data() + 6}};
        CellBuffer screen;
        ScriptedConsole console(r.script);
        accept_form(console, screen, fields);
        EXPECT_EQ(record.substr(0, 6), r.stored);
    }
}

// On the screen a text field keeps its columns whatever the bytes of its characters, and
// the cursor stands after the characters typed.
TEST(TextField, ShownInItsColumns) {
    const std::string na = "\xe0\xb4\xa8";
    std::string record = na + na;
    const Field f{1, 10, 6, FieldKind::text, Attr::field, record.data()};
    CellBuffer screen;
    screen.put(1, 1, std::string(30, '.'));
    show_field(screen, f);
    EXPECT_EQ(screen.row(1),
              std::string(9, '.') + na + na + "    " + std::string(15, '.') + std::string(50, ' '));
    EXPECT_EQ(screen.cell(1, 15).attr, Attr::field);
    FormEditor editor(std::span<const Field>(&f, 1), FormEditor::Mode::single_field);
    editor.handle(named_key(KeyKind::left));
    editor.render(screen);
    EXPECT_EQ(screen.cursor_column(), 11);
    EXPECT_EQ(screen.cell(1, 15).attr, Attr::editing);
}

TEST(CellBuffer, CutsAtColumn80AndIgnoresOffScreen) {
    CellBuffer screen;
    screen.put(24, 52, "CORRECT RANGE FOR LAT/LONG IS  1-179        ", Attr::error);
    EXPECT_EQ(screen.row(24).substr(51), "CORRECT RANGE FOR LAT/LONG IS");
    screen.put(26, 1, "off");
    screen.put(0, 1, "off");
    screen.put(1, 79, "abc");
    EXPECT_EQ(screen.row(1).substr(78), "ab");
    EXPECT_EQ(screen.text().find("off"), std::string::npos);
}

}  // namespace
}  // namespace platform::screen
