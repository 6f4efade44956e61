// The fonts of the pictures, found through fontconfig and handed to cairo: DejaVu Sans Mono
// for the printed text (every glyph one column wide), DejaVu Sans for the names in the
// drawn charts and DejaVu Sans Bold for a chart's title. All from Debian's
// fonts-dejavu-core; cairo embeds the glyphs used in every PDF it writes.
#pragma once

#include <cairo.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace horo::pictures {

enum class FontRole { sheet, label, title };

// The family and style asked of fontconfig, and the font list an SVG names (a browser
// without DejaVu falls back to one of similar width).
struct FontChoice {
    const char* family;
    bool bold;
    const char* svg_families;
};
const FontChoice& font_choice(FontRole role);

class Fonts {
public:
    // Finds the three fonts; nullptr and a message naming the missing font otherwise.
    static std::unique_ptr<Fonts> load(std::string& error);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    cairo_font_face_t* face(FontRole role) const { return faces_[index(role)]; }

    // Width of UTF-8 text at a size of one unit, as cairo sets it (no kerning, metrics
    // unhinted).
    double advance_em(FontRole role, std::string_view utf8) const;

    // Height of a capital letter above the baseline, at a size of one unit.
    double cap_height_em(FontRole role) const { return cap_height_[index(role)]; }

    // The fixed pitch of the sheet font: the advance of every glyph, at a size of one unit.
    double sheet_advance_em() const { return sheet_advance_; }

    // Glyph of each byte of printer text (code page 437, the printer's character set);
    // 0 for a byte that prints nothing (controls and the blank).
    const std::array<unsigned long, 256>& sheet_glyphs() const { return sheet_glyphs_; }

private:
    Fonts() = default;
    static int index(FontRole role) { return static_cast<int>(role); }
    double advance_slow(FontRole role, std::string_view utf8) const;

    std::array<cairo_font_face_t*, 3> faces_{};
    std::array<cairo_scaled_font_t*, 3> unit_fonts_{};  // size 1, for measuring
    std::array<std::array<float, 128>, 3> ascii_advance_{};
    std::array<double, 3> cap_height_{};
    double sheet_advance_ = 0.6;
    std::array<unsigned long, 256> sheet_glyphs_{};
};

// Unicode code point of a byte in code page 437 (the blank for control bytes).
char32_t cp437_to_unicode(unsigned char byte);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t c);

// Frees fontconfig's and cairo's caches; for the end of a test run under a leak checker.
void release_font_caches();

}  // namespace horo::pictures
