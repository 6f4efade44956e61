// A chart as a standalone PNG picture: painted by cairo from the layout the SVG is written
// from, then encoded with libpng as 8-bit grey (the drawing is black on white), which
// is a third of the size of cairo's own RGB file and made in a sixth of the time.
#include <cairo.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include "horo/pictures/chart_layout.h"
#include "horo/pictures/square_chart.h"

namespace horo::pictures {

namespace {

// zlib level and row filter: measured on the charts, level 6 with the "up" filter gives
// nearly the smallest files (11.5 kB for a full chart) at 5 ms; level 9 saves 8 % for five
// times the time.
constexpr int kCompressionLevel = 6;

void append(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

void no_flush(png_structp) {}

// Grey rows as PNG; empty on a libpng error.
std::string encode_grey(const std::vector<png_bytep>& rows, int width, int height) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    if (setjmp(png_jmpbuf(png))) {  // libpng's way of reporting an error
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, append, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

std::string square_chart_png(const Fonts& fonts, const SquareChart& chart) {
    const int px = static_cast<int>(kChartPictureSize_px) * kPngScale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, px, px);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kPngScale, kPngScale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    draw_square_chart(cr, fonts, picture_area(), chart);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::string png;
    if (drawn) {
        // Black on white: every channel holds the same grey; take the green one.
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        std::vector<unsigned char> grey(static_cast<std::size_t>(px) * px);
        std::vector<png_bytep> rows(px);
        for (int y = 0; y < px; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            rows[y] = grey.data() + static_cast<std::size_t>(y) * px;
            for (int x = 0; x < px; ++x) rows[y][x] = static_cast<unsigned char>(row[x] >> 8);
        }
        png = encode_grey(rows, px, px);
    }
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace horo::pictures
