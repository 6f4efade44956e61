// A chart as a standalone picture: SVG written from the layout (cairo's SVG surface would
// turn the text into outlines), and PNG painted by cairo from the same layout.
#include <cairo.h>

#include <cstdio>
#include <string>

#include "horo/pictures/chart_layout.h"
#include "horo/pictures/square_chart.h"

namespace horo::pictures {

namespace {

// The white margin around the chart in a standalone picture, CSS pixels.
constexpr double kMargin_px = 8;

constexpr const char* kSignNames[kSignCount] = {
    "MESHA", "RISHABA", "MITHUNA", "KATAKA", "SIMHA",  "KANYA",
    "THULA", "VRICHIKA", "DHANUS", "MAKARA", "KUMBHA", "MEENA"};

// A length with two decimals, without trailing zeros.
std::string num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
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

Rect picture_area() {
    return {kMargin_px, kMargin_px, kChartPictureSize_px - 2 * kMargin_px,
            kChartPictureSize_px - 2 * kMargin_px};
}

void append_rules(std::string& out, const ChartPicture& pic) {
    out += "<path class=\"rules\" fill=\"none\" stroke=\"#000\" stroke-width=\"" +
           num(pic.rule_width) + "\" d=\"";
    for (const Segment& s : pic.rules)
        out += "M" + num(s.x0) + " " + num(s.y0) + "L" + num(s.x1) + " " + num(s.y1);
    out += "\"/>\n";
    out += "<rect class=\"frame\" fill=\"none\" stroke=\"#000\" stroke-width=\"" +
           num(pic.frame_width) + "\" x=\"" + num(pic.frame.x) + "\" y=\"" + num(pic.frame.y) +
           "\" width=\"" + num(pic.frame.width) + "\" height=\"" + num(pic.frame.height) +
           "\"/>\n";
}

// A run of text, each character in a <tspan> of its own at the x where cairo sets it: an
// SVG renderer applies no kerning across them and, should it lack the font, keeps every
// letter in place all the same (lists of x are not read by every renderer).
void append_run(std::string& out, const Fonts& fonts, const PlacedText& t, const char* cls) {
    out += "<tspan class=\"";
    out += cls;
    out += "\">";
    const std::string y = num(t.y);
    double x = t.x;
    for (std::size_t i = 0; i < t.text.size();) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(t.text[i]);
        if (lead >= 0xF0) n = 4;
        else if (lead >= 0xE0) n = 3;
        else if (lead >= 0xC0) n = 2;
        const std::string_view c = std::string_view(t.text).substr(i, n);
        out += "<tspan x=\"" + num(x) + "\" y=\"" + y + "\">";
        append_escaped(out, c);
        out += "</tspan>";
        x += fonts.advance_em(t.role, c) * t.size;
        i += n;
    }
    out += "</tspan>";
}

void append_body(std::string& out, const Fonts& fonts, const PlacedBody& b) {
    static constexpr const char* kRunClasses[3] = {"name", "position", "retrograde"};
    out += "<text class=\"body\" font-size=\"" + num(b.runs.front().size) + "\">";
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
    out.reserve(8192);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
           "\" viewBox=\"0 0 " + size + " " + size + "\" role=\"img\">\n<title>";
    append_escaped(out, chart.name);
    out += "</title>\n<rect width=\"" + size + "\" height=\"" + size + "\" fill=\"#fff\"/>\n";
    append_rules(out, pic);
    out += "<g fill=\"#000\" font-family=\"";
    append_escaped(out, font_choice(FontRole::label).svg_families);
    out += "\">\n";
    int sign = 0;
    for (const PlacedBody& b : pic.bodies) {
        if (b.sign != sign) {
            if (sign != 0) out += "</g>\n";
            sign = b.sign;
            out += "<g class=\"sign\" data-sign=\"" + std::to_string(sign) + "\" data-name=\"" +
                   kSignNames[sign - 1] + "\">\n";
        }
        append_body(out, fonts, b);
    }
    if (sign != 0) out += "</g>\n";
    if (!pic.title.text.empty()) {
        out += "<text class=\"title\" font-weight=\"bold\" font-size=\"" + num(pic.title.size) + "\">";
        append_run(out, fonts, pic.title, "name");
        out += "</text>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

std::string square_chart_png(const Fonts& fonts, const SquareChart& chart) {
    const int px = static_cast<int>(kChartPictureSize_px) * kPngScale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, px, px);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kPngScale, kPngScale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    draw_square_chart(cr, fonts, picture_area(), chart);
    std::string png;
    const auto append = [](void* closure, const unsigned char* data, unsigned int n) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), n);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_status_t status = cairo_status(cr);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png_stream(surface, append, &png);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) png.clear();
    return png;
}

}  // namespace horo::pictures
