// The screen routines of vscrub.
#include "vscrub/screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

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
    video_segment = platform::dos::video_segment();
    saved_cursor_shape = platform::dos::video_cursor_shape();
}

void hide_cursor() {
    platform::dos::video_set_cursor_shape(cursor_off);
}

void restore_cursor() {
    platform::dos::video_set_cursor_shape(saved_cursor_shape);
}

void set_colours(int foreground, int background) {
    current_attribute = static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

void set_attribute_writing(bool on) {
    attribute_writing = on;
}

// The host has no retrace to wait for.
void write_line(int limit, const char* text) {
    std::size_t count = std::strlen(text);
    if (limit < 1) return;
    if (count > static_cast<std::size_t>(limit - 1)) count = static_cast<std::size_t>(limit - 1);
    platform::dos::video_write_line(text, count,
                                    attribute_writing ? current_attribute : light_grey_on_black);
}

void tone(std::uint16_t divisor) {
    platform::dos::speaker_tone(divisor == 0 ? default_tone_divisor : divisor);
}

void print(const char* format, ...) {
    char small[512];
    std::va_list arguments;
    va_start(arguments, format);
    const int n = std::vsnprintf(small, sizeof small, format, arguments);
    va_end(arguments);
    if (n < 0) return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        platform::dos::write_text(small, static_cast<std::size_t>(n));
        return;
    }
    std::string large(static_cast<std::size_t>(n) + 1, '\0');
    va_start(arguments, format);
    std::vsnprintf(large.data(), large.size(), format, arguments);
    va_end(arguments);
    platform::dos::write_text(large.data(), static_cast<std::size_t>(n));
}
