// The screen routines of vscrub.
#include "vscrub/screen.h"

#include <cstring>

#include "platform/dos/dos.h"

namespace {

constexpr std::uint16_t cursor_off = 0x2000;
constexpr std::uint8_t light_grey_on_black = 0x07;
constexpr std::uint16_t default_tone_divisor = 0x0650;

std::uint16_t video_segment = 0xB800;
std::uint16_t saved_cursor_shape = 0x0607;
std::uint8_t current_attribute = light_grey_on_black;
bool attribute_writing = false;

}  // namespace

// The adapter decides the video segment: B000h for monochrome, B800h for the others. On the
// host the "adapter" is the terminal, or none when the output is not one.
void detect_display() {
  video_segment = dos::video_segment();
  saved_cursor_shape = dos::video_cursor_shape();
}

void hide_cursor() { dos::video_set_cursor_shape(cursor_off); }

void restore_cursor() { dos::video_set_cursor_shape(saved_cursor_shape); }

void clear_window(int top, int left, int bottom, int right) {
  dos::video_scroll_up(0, current_attribute, top, left, bottom, right);
}

void set_cursor(int row, int column) { dos::video_set_cursor(row, column); }

void set_colours(int foreground, int background) {
  current_attribute = static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

void set_attribute_writing(bool on) { attribute_writing = on; }

// At most limit - 1 characters (the host has no retrace to wait for).
void write_at(int row, int column, int limit, const char* text) {
  std::size_t count = std::strlen(text);
  if (limit < 1) return;
  if (count > static_cast<std::size_t>(limit - 1)) count = static_cast<std::size_t>(limit - 1);
  dos::video_write_text(row, column, text, count, attribute_writing ? current_attribute : light_grey_on_black);
}

void tone(std::uint16_t divisor) { dos::speaker_tone(divisor == 0 ? default_tone_divisor : divisor); }
