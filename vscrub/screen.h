// vscrub's own small screen layer over the BIOS video, keyboard and speaker services.
#pragma once

#include <cstdint>

void detect_display();
void hide_cursor();
void restore_cursor();
void set_colours(int foreground, int background);
// Attribute writing: write_line uses the current attribute when on, light grey on black
// otherwise.
void set_attribute_writing(bool on);
// At most limit - 1 characters of text straight into video memory, on the cursor's row from
// column 0; the cursor stays where it was. (The DOS program's write_at wrote at fixed rows of
// its 25-row screen: the title at row 20, where it had put the cursor, and a closing line at
// row 24. A host terminal may be taller and holds the log above: there the cursor's row is
// the only row that is the program's own.)
void write_line(int limit, const char* text);
void tone(std::uint16_t divisor);
// printf to the console: a terminal gets it as it is, a log without carriage returns.
void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
