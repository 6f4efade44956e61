// Fonts through fontconfig. A font is accepted only when fontconfig finds the family asked
// for: a silent fallback would change every width the charts are laid out with.
#include "horo/pictures/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cstring>

namespace horo::pictures {

namespace {

// Indexed by FontRole cast to int, so the rows must stay in the enum's order: sheet, label, title.
// Label and title name the same family and differ only in weight, which is why find_face compares
// the weight as well as the name.
constexpr FontChoice kChoices[3] = {
    {"DejaVu Sans Mono", false, "'DejaVu Sans Mono', Menlo, Consolas, monospace"},
    {"DejaVu Sans", false, "'DejaVu Sans', Verdana, 'Bitstream Vera Sans', sans-serif"},
    {"DejaVu Sans", true, "'DejaVu Sans', Verdana, 'Bitstream Vera Sans', sans-serif"},
};

// Fonts are measured at this size and the widths divided by it: cairo keeps glyph
// advances in fixed point, too coarse at a size of one.
constexpr double kMeasureSize = 1000.0;

// Code page 437, bytes 128..255.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The face fontconfig matches for a family and weight, or nullptr when the match is
// another family.
cairo_font_face_t* find_face(const FontChoice& choice, std::string& error) {
    FcPattern* want = FcPatternCreate();
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(choice.family));
    FcPatternAddInteger(want, FC_WEIGHT, choice.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(want, FC_WIDTH, FC_WIDTH_NORMAL);
    // The configuration's rules go in first, then the defaults for whatever is still unset;
    // FcFontMatch expects a pattern that has been through both.
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, want, &result);
    FcPatternDestroy(want);
    FcChar8* family = nullptr;
    int weight = 0;
    // FcFontMatch answers with the nearest font it has, not with a failure, so its answer is
    // compared with the request. The null test comes first because the later tests read the
    // pattern. With only the regular weight installed, a bold request gets a weight below
    // FC_WEIGHT_BOLD: false is not equal to true, and the match is refused.
    const bool same = found != nullptr &&
                      FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch &&
                      std::strcmp(reinterpret_cast<const char*>(family), choice.family) == 0 &&
                      FcPatternGetInteger(found, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                      (weight >= FC_WEIGHT_BOLD) == choice.bold;
    if (!same) {
        if (found != nullptr) FcPatternDestroy(found);
        error = std::string("font not found: ") + choice.family + (choice.bold ? " Bold" : "") +
                " (Debian package fonts-dejavu-core)";
        return nullptr;
    }
    // The caller owns the returned face; load() stores it in faces_, and the destructor releases
    // it.
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(found);
    FcPatternDestroy(found);  // the face keeps its own reference
    return face;
}

// Builds the font used for widths alone. Hinting is switched off because hinted metrics are
// rounded to whole device units, and the widths would then no longer scale in proportion to the
// font size. cairo reports a failure through the status of the returned font, which load() checks.
cairo_scaled_font_t* measuring_font(cairo_font_face_t* face) {
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, kMeasureSize, kMeasureSize);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    return font;
}

// The glyph of one code point, 0 when the font has none.
unsigned long glyph_of(cairo_scaled_font_t* font, char32_t c) {
    std::string utf8;
    append_utf8(utf8, c);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    unsigned long index = 0;
    // Index 0 is a font's missing glyph, so a failed conversion, or one that gives other than one
    // glyph, ends the same way as a code point the font lacks. In sheet_glyphs_ a 0 means that
    // nothing is drawn.
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         &glyphs, &count, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1)
        index = glyphs[0].index;
    cairo_glyph_free(glyphs);
    return index;
}

}  // namespace

const FontChoice& font_choice(FontRole role) { return kChoices[static_cast<int>(role)]; }

// Printable ASCII maps to itself; the upper half goes through the table, so 0x80 reads entry 0 and
// gives U+00C7. Controls and 0x7F become the blank.
char32_t cp437_to_unicode(unsigned char byte) {
    if (byte >= 0x20 && byte < 0x7F) return byte;
    if (byte >= 0x80) return kCp437High[byte - 0x80];
    return U' ';
}

// The lead byte carries the top bits and each following byte six more. U+2502 takes the three-byte
// branch: 0xE0 | 2, 0x80 | 0x14, 0x80 | 0x02, that is E2 94 82.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::unique_ptr<Fonts> Fonts::load(std::string& error) {
    if (!FcInit()) {
        error = "fontconfig could not be initialised";
        return nullptr;
    }
    // An early return below destroys this object half filled; its pointers start as null, and the
    // destructor passes over those.
    std::unique_ptr<Fonts> fonts(new Fonts);
    for (int i = 0; i < 3; ++i) {
        fonts->faces_[i] = find_face(kChoices[i], error);
        if (fonts->faces_[i] == nullptr) return nullptr;
        fonts->unit_fonts_[i] = measuring_font(fonts->faces_[i]);
        if (cairo_scaled_font_status(fonts->unit_fonts_[i]) != CAIRO_STATUS_SUCCESS) {
            error = std::string("font cannot be used: ") + kChoices[i].family;
            return nullptr;
        }
        const auto role = static_cast<FontRole>(i);
        // Filled through advance_slow, which needs unit_fonts_[i] to be in place already;
        // advance_em would read the very table being made. Entries outside 0x20..0x7E stay 0 and
        // are not read, since advance_em sends such bytes to advance_slow.
        for (int c = 0x20; c < 0x7F; ++c)
            fonts->ascii_advance_[i][c] =
                static_cast<float>(fonts->advance_slow(role, std::string(1, static_cast<char>(c))));
        cairo_text_extents_t h;
        cairo_scaled_font_text_extents(fonts->unit_fonts_[i], "H", &h);
        // cairo's y grows downwards, so the top of the H has a negative bearing: -700 at the
        // measuring size gives a height of 0.7.
        fonts->cap_height_[i] = -h.y_bearing / kMeasureSize;
    }
    cairo_scaled_font_t* sheet = fonts->unit_fonts_[0];
    // Any glyph would do for the pitch, as the sheet font is monospaced.
    fonts->sheet_advance_ = fonts->advance_slow(FontRole::sheet, "M");
    for (int b = 0; b < 256; ++b) {
        const char32_t c = cp437_to_unicode(static_cast<unsigned char>(b));
        // The no-break space (byte 0xFF) counts as a blank too, so neither it nor the space costs
        // a glyph in the output.
        fonts->sheet_glyphs_[b] = (c == U' ' || c == 0xA0) ? 0 : glyph_of(sheet, c);
    }
    return fonts;
}

Fonts::~Fonts() {
    for (cairo_scaled_font_t* f : unit_fonts_)
        if (f != nullptr) cairo_scaled_font_destroy(f);
    for (cairo_font_face_t* f : faces_)
        if (f != nullptr) cairo_font_face_destroy(f);
}

double Fonts::advance_slow(FontRole role, std::string_view utf8) const {
    cairo_text_extents_t e;
    // cairo wants a NUL-terminated string, which a string_view does not promise, hence the copy.
    const std::string text(utf8);
    cairo_scaled_font_text_extents(unit_fonts_[index(role)], text.c_str(), &e);
    return e.x_advance / kMeasureSize;
}

// Adds up the stored advances, which is exact enough because cairo's text extents apply no
// kerning. The first byte outside printable ASCII drops the partial sum and has the whole string
// measured by cairo, so nothing is counted twice. Empty text has width 0.
double Fonts::advance_em(FontRole role, std::string_view utf8) const {
    double width = 0;
    for (unsigned char c : utf8) {
        if (c >= 0x80 || c < 0x20 || c == 0x7F) return advance_slow(role, utf8);
        width += ascii_advance_[index(role)][c];
    }
    return width;
}

// Call it only when no Fonts and no other cairo object is left alive. cairo goes first, because
// its cached faces may still hold fontconfig patterns.
void release_font_caches() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace horo::pictures
