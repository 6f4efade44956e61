// A chart as a standalone SVG picture, written from the layout (cairo's SVG surface would
// turn the text into outlines).
#include <cairo.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "horo/pictures/chart_layout.h"
#include "horo/pictures/square_chart.h"

namespace horo::pictures {

namespace {

constexpr const char* kSignNames[kSignCount] = {
    "MESHA", "RISHABA", "MITHUNA", "KATAKA", "SIMHA",  "KANYA",
    "THULA", "VRICHIKA", "DHANUS", "MAKARA", "KUMBHA", "MEENA"};

// A length with two decimals, without trailing zeros.
std::string num(double v) {
    char text[32];
    int n = std::snprintf(text, sizeof text, "%.2f", v);
    while (n > 1 && text[n - 1] == '0') --n;
    if (n > 1 && text[n - 1] == '.') --n;
    const std::string_view s(text, static_cast<std::size_t>(n));
    return s == "-0" ? std::string("0") : std::string(s);
}

void append_escaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // Control bytes have no place in XML text.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
}

// Appends the pieces in turn.
void put(std::string& out, std::initializer_list<std::string_view> pieces) {
    for (std::string_view p : pieces) out += p;
}

void append_rules(std::string& out, const ChartPicture& pic) {
    put(out, {"<path class=\"rules\" fill=\"none\" stroke=\"#000\" stroke-width=\"",
              num(pic.rule_width), "\" d=\""});
    for (const Segment& s : pic.rules)
        put(out, {"M", num(s.x0), " ", num(s.y0), "L", num(s.x1), " ", num(s.y1)});
    put(out, {"\"/>\n<rect class=\"frame\" fill=\"none\" stroke=\"#000\" stroke-width=\"",
              num(pic.frame_width), "\" x=\"", num(pic.frame.x), "\" y=\"", num(pic.frame.y),
              "\" width=\"", num(pic.frame.width), "\" height=\"", num(pic.frame.height), "\"/>\n"});
}

// A run of text, each character in a <tspan> of its own at the x where cairo sets it: an
// SVG renderer applies no kerning across them and, should it lack the font, keeps every
// letter in place all the same (lists of x are not read by every renderer).
void append_run(std::string& out, const Fonts& fonts, const PlacedText& t, std::string_view cls) {
    put(out, {"<tspan class=\"", cls, "\">"});
    const std::string y = num(t.y);
    double x = t.x;
    for (std::size_t i = 0; i < t.text.size();) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(t.text[i]);
        if (lead >= 0xF0) n = 4;
        else if (lead >= 0xE0) n = 3;
        else if (lead >= 0xC0) n = 2;
        const std::string_view c = std::string_view(t.text).substr(i, n);
        put(out, {"<tspan x=\"", num(x), "\" y=\"", y, "\">"});
        append_escaped(out, c);
        out += "</tspan>";
        x += fonts.advance_em(t.role, c) * t.size;
        i += n;
    }
    out += "</tspan>";
}

void append_body(std::string& out, const Fonts& fonts, const PlacedBody& b) {
    static constexpr std::string_view kRunClasses[3] = {"name", "position", "retrograde"};
    put(out, {"<text class=\"body\" font-size=\"", num(b.runs.front().size), "\">"});
    for (std::size_t i = 0; i < b.runs.size(); ++i) {
        if (i > 0) out += ' ';  // a space between the runs, for copying and searching
        append_run(out, fonts, b.runs[i], kRunClasses[static_cast<int>(b.runs[i].kind)]);
    }
    out += "</text>\n";
}

}  // namespace

std::string square_chart_svg(const Fonts& fonts, const SquareChart& chart) {
    const ChartPicture pic = lay_out_chart(fonts, picture_area(), chart);
    const std::string size = num(kChartPictureSize_px);
    std::string out;
    out.reserve(16384);
    put(out, {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", size, "\" height=\"", size,
              "\" viewBox=\"0 0 ", size, " ", size, "\" role=\"img\">\n<title>"});
    append_escaped(out, chart.name);
    put(out, {"</title>\n<rect width=\"", size, "\" height=\"", size, "\" fill=\"#fff\"/>\n"});
    append_rules(out, pic);
    out += "<g fill=\"#000\" font-family=\"";
    append_escaped(out, font_choice(FontRole::label).svg_families);
    out += "\">\n";
    int sign = 0;
    for (const PlacedBody& b : pic.bodies) {
        if (b.sign != sign) {
            if (sign != 0) out += "</g>\n";
            sign = b.sign;
            put(out, {"<g class=\"sign\" data-sign=\"", std::to_string(sign), "\" data-name=\"",
                      kSignNames[sign - 1], "\">\n"});
        }
        append_body(out, fonts, b);
    }
    if (sign != 0) out += "</g>\n";
    if (!pic.title.text.empty()) {
        put(out, {"<text class=\"title\" font-weight=\"bold\" font-size=\"", num(pic.title.size), "\">"});
        append_run(out, fonts, pic.title, "name");
        out += "</text>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

}  // namespace horo::pictures
