// vscrub's own small screen layer over the BIOS video, keyboard and speaker services. Rows and
// columns count from 0 on the 25 x 80 text screen.
#pragma once

#include <cstdint>

void detect_display();
void hide_cursor();
void restore_cursor();
void clear_window(int top, int left, int bottom, int right);
void set_cursor(int row, int column);
void set_colours(int foreground, int background);
// Attribute writing: write_at uses the current attribute when on, light grey on black otherwise.
void set_attribute_writing(bool on);
void write_at(int row, int column, int limit, const char* text);
void tone(std::uint16_t divisor);
