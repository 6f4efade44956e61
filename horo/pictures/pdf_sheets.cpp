// Typesetting the printer's sheets with cairo's PDF surface. Each page's text is one run
// of glyphs placed cell by cell (the fixed pitch is the placing, not the font's advance),
// then the charts are drawn over the cells left blank for them.
#include "horo/pictures/pdf_sheets.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "horo/pictures/output_file.h"
#include "horo/pictures/printer_text.h"

namespace horo::pictures {

namespace {

// An overlay found on its page.
struct PlacedOverlay {
    // Points into the sheet's own list of charts, so it is valid only while that sheet lives;
    // add_person uses it up within one turn of its loop.
    const ChartOverlay* overlay;
    // Counts from 0 within one sheet, unlike PdfSheets' pages_, which runs through the whole
    // document.
    int page;          // index into the sheet's pages
    int line_on_page;  // of the rectangle's first line
};

// A fixed width is taken as given; otherwise the text decides. The first line with a printed width
// above 80 settles it at 132, so a line of exactly 80 keeps the sheet at 80 and one of 81 widens
// it. The measure is printed_width, not the number of bytes.
int sheet_columns(const PrinterSheet& sheet) {
    if (sheet.width == SheetWidth::columns80) return 80;
    if (sheet.width == SheetWidth::columns132) return 132;
    std::size_t pos = 0;
    const std::string_view bytes = sheet.printer_bytes;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        if (printed_width(bytes.substr(pos, end - pos)) > 80) return 132;
        pos = end + 1;
    }
    return 80;
}

std::string describe(const ChartOverlay& o) {
    return (o.chart.name.empty() ? std::string("a chart") : "the " + o.chart.name + " chart") +
           " at line " + std::to_string(o.where.line + 1) + ", column " +
           std::to_string(o.where.column + 1);
}

// Where each overlay falls; an overlay that does not lie within one page is left out,
// its text printed, and a warning says so.
std::vector<PlacedOverlay> place_overlays(const PrinterSheet& sheet,
                                          const std::vector<PrintedPage>& pages,
                                          const SheetGeometry& g, std::vector<std::string>& warnings) {
    std::vector<PlacedOverlay> placed;
    for (const ChartOverlay& o : sheet.charts) {
        const TextRect& r = o.where;
        int page = -1, at = -1;
        for (std::size_t p = 0; p < pages.size() && page < 0; ++p) {
            const auto& lines = pages[p].lines;
            if (!lines.empty() && r.line >= lines.front().text_line && r.line <= lines.back().text_line) {
                page = static_cast<int>(p);
                at = r.line - lines.front().text_line;
            }
        }
        // The height is tested against a full page, not against the lines the page happens to
        // have, so a rectangle may reach below the last line of text on a short page.
        bool fits = page >= 0 && r.lines > 0 && r.columns > 0 && r.column >= 0 &&
                    r.column + r.columns <= g.columns && at + r.lines <= g.lines_per_page;
        if (fits && page + 1 < static_cast<int>(pages.size()))  // the next page starts later
            fits = pages[page + 1].lines.front().text_line >= r.line + r.lines;
        if (!fits) {
            warnings.push_back(describe(o) + " is left as text: it does not lie within one page");
            continue;
        }
        placed.push_back({&o, page, at});
    }
    return placed;
}

// The right edge is exclusive: a rectangle at column 10 with 20 columns covers 10 to 29. The
// caller has already picked the rectangles that cross the line, so only columns are compared.
bool blanked(const std::vector<const TextRect*>& rects, int column) {
    for (const TextRect* r : rects)
        if (column >= r->column && column < r->column + r->columns) return true;
    return false;
}

}  // namespace

struct PdfSheets::Impl {
    const Fonts* fonts = nullptr;
    SheetOptions options;
    std::unique_ptr<AtomicFile> file;
    // Set only by create_in_memory, and then file stays null. The string belongs to the caller and
    // must outlive the surface, which may still write to it when it is finished.
    std::string* memory = nullptr;
    // The first errno from the file. cairo can pass on only its general write error, so finish()
    // takes the message from here.
    int write_error = 0;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::vector<cairo_glyph_t> glyphs;
    bool finished = false;

    // cairo calls this whenever it has output ready, possibly as late as cairo_surface_finish.
    // After one failure nothing more is sent to the file, and each further call reports the error
    // again.
    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int n) {
        auto* impl = static_cast<Impl*>(closure);
        if (impl->memory != nullptr) {
            impl->memory->append(reinterpret_cast<const char*>(data), n);
            return CAIRO_STATUS_SUCCESS;
        }
        if (impl->write_error == 0) impl->write_error = impl->file->write(data, n);
        return impl->write_error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    }

    void open_surface() {
        // The size is only a starting value: print_page sets the real one before drawing each
        // page. The Impl itself is the closure, so it must stay at one address for as long as the
        // surface exists.
        surface = cairo_pdf_surface_create_for_stream(&Impl::write, this, 595.2756, 841.8898);
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "horo");
        cr = cairo_create(surface);
    }

    void print_page(const PrintedPage& page, const SheetGeometry& g,
                    const std::vector<PlacedOverlay>& overlays, int page_index,
                    bool& cut);
};

PdfSheets::PdfSheets() : impl_(new Impl) {}

// Finishing the surface can still call Impl::write, so it has to happen here, while the Impl and
// its file are alive. Without a successful finish() the file is never committed, and AtomicFile's
// destructor then removes the temporary one.
PdfSheets::~PdfSheets() {
    if (impl_->cr != nullptr) cairo_destroy(impl_->cr);
    if (impl_->surface != nullptr) {
        if (!impl_->finished) cairo_surface_finish(impl_->surface);
        cairo_surface_destroy(impl_->surface);
    }
}

std::unique_ptr<PdfSheets> PdfSheets::create(const std::string& path, const SheetOptions& options,
                                             const Fonts& fonts, std::string& error) {
    int e = 0;
    std::unique_ptr<AtomicFile> file = AtomicFile::create(path, e);
    if (!file) {
        error = path + ": " + std::strerror(e);
        return nullptr;
    }
    std::unique_ptr<PdfSheets> sheets(new PdfSheets);
    sheets->impl_->fonts = &fonts;
    sheets->impl_->options = options;
    sheets->impl_->file = std::move(file);
    // Opened last, because Impl::write needs the file to be in place as soon as cairo has output.
    sheets->impl_->open_surface();
    return sheets;
}

std::unique_ptr<PdfSheets> PdfSheets::create_in_memory(std::string* out, const SheetOptions& options,
                                                       const Fonts& fonts) {
    std::unique_ptr<PdfSheets> sheets(new PdfSheets);
    sheets->impl_->fonts = &fonts;
    sheets->impl_->options = options;
    sheets->impl_->memory = out;
    sheets->impl_->open_surface();
    return sheets;
}

void PdfSheets::Impl::print_page(const PrintedPage& page, const SheetGeometry& g,
                                 const std::vector<PlacedOverlay>& overlays, int page_index,
                                 bool& cut) {
    // Must come before anything is drawn on the page, as cairo applies the size to the current
    // page and those after it. Sheets of different geometry can thus share one document.
    cairo_pdf_surface_set_size(surface, g.page_width_pt, g.page_height_pt);
    const auto& glyph_of = fonts->sheet_glyphs();
    // Clearing keeps the capacity, so the vector is reused from page to page.
    glyphs.clear();
    std::vector<const TextRect*> rects;
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const PrintedLine& line = page.lines[i];
        rects.clear();
        for (const PlacedOverlay& o : overlays) {
            const TextRect& r = o.overlay->where;
            if (o.page == page_index && line.text_line >= r.line && line.text_line < r.line + r.lines)
                rects.push_back(&r);
        }
        // Each baseline is worked out from the line's index rather than by adding up pitches, so
        // rounding errors do not build up down the page.
        const double y = g.top_pt + static_cast<double>(i) * g.line_pitch_pt + g.baseline_pt;
        for_each_printed(line.text, [&](int column, unsigned char c) {
            if (column >= g.columns) {
                // Only ever set to true here, so one flag gathers the result over all pages of a
                // sheet and add_person warns once.
                cut = true;
                return;
            }
            const unsigned long glyph = glyph_of[c];
            // The cells under a chart are skipped, otherwise its text form would show through the
            // drawing.
            if (glyph == 0 || (!rects.empty() && blanked(rects, column))) return;
            glyphs.push_back({glyph, g.left_pt + column * g.column_pitch_pt, y});
        });
    }
    if (!glyphs.empty()) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_font_face(cr, fonts->face(FontRole::sheet));
        cairo_matrix_t m;
        // Width and height are scaled separately, so the glyphs can be made narrower or wider to
        // suit the column pitch without changing their height.
        cairo_matrix_init_scale(&m, g.font_width_pt, g.font_height_pt);
        cairo_set_font_matrix(cr, &m);
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    }
    for (const PlacedOverlay& o : overlays) {
        if (o.page != page_index) continue;
        const TextRect& r = o.overlay->where;
        const Rect cells = g.cells(o.line_on_page, r.column, r.lines, r.columns);
        // Inset by half a cell: the chart's frame stands where the text chart's outer
        // rules were printed, in the middle of their cells.
        const Rect area{cells.x + g.column_pitch_pt / 2, cells.y + g.line_pitch_pt / 2,
                        cells.width - g.column_pitch_pt, cells.height - g.line_pitch_pt};
        draw_square_chart(cr, *fonts, area, o.overlay->chart);
    }
    // Emits the page and leaves cr ready for an empty one, so it comes after both text and charts.
    cairo_show_page(cr);
}

PersonPages PdfSheets::add_person(std::span<const PrinterSheet> sheets, std::string_view bookmark) {
    PersonPages result;
    Impl& m = *impl_;
    for (const PrinterSheet& sheet : sheets) {
        // The geometry is made anew for each sheet, since one may need 80 columns and the next
        // 132.
        const SheetGeometry g = sheet_geometry(*m.fonts, m.options, sheet_columns(sheet));
        std::vector<PrintedPage> pages = paginate(sheet.printer_bytes, g.lines_per_page);
        const std::vector<PlacedOverlay> overlays = place_overlays(sheet, pages, g, result.warnings);
        // The pages printing nothing at the end of the sheet are left out.
        int last = static_cast<int>(pages.size()) - 1;
        // A chart makes a page count as printed even when it has no text. Only trailing pages are
        // dropped; a blank page between printed ones is kept.
        const auto prints = [&](int p) {
            for (const PlacedOverlay& o : overlays)
                if (o.page == p) return true;
            for (const PrintedLine& l : pages[p].lines)
                if (printed_width(l.text) > 0) return true;
            return false;
        };
        while (last >= 0 && !prints(last)) --last;
        bool cut = false;
        for (int p = 0; p <= last; ++p) {
            m.print_page(pages[p], g, overlays, p, cut);
            // pages_ runs on from one person to the next. If 4 pages exist and this person adds 3,
            // first_page becomes 5, pages 3 and pages_ 7. A first_page of 0 means that nothing was
            // printed.
            ++pages_;
            if (result.first_page == 0) result.first_page = pages_;
            ++result.pages;
        }
        // Every placed overlay has been drawn, because its page counts as printing and so lies at
        // or before last.
        result.charts_drawn += static_cast<int>(overlays.size());
        if (cut)
            result.warnings.push_back("lines longer than " + std::to_string(g.columns) +
                                      " columns were cut at the right edge");
    }
    // The outline entry links to a page number, so it waits until the pages are made, and a person
    // without pages gets none. The bookmark arrives in code page 437, while cairo takes UTF-8.
    if (result.first_page > 0 && !bookmark.empty()) {
        std::string name;
        for (unsigned char c : bookmark) append_utf8(name, cp437_to_unicode(c));
        const std::string link = "page=" + std::to_string(result.first_page);
        cairo_pdf_surface_add_outline(m.surface, CAIRO_PDF_OUTLINE_ROOT, name.c_str(),
                                      link.c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
    }
    return result;
}

// Ends the document; no add_person may follow, as cr is gone. Finishing the surface pushes out the
// remaining bytes, so the errors are looked at only afterwards and the file is committed only when
// there were none.
bool PdfSheets::finish(std::string& error) {
    Impl& m = *impl_;
    cairo_destroy(m.cr);
    m.cr = nullptr;
    cairo_surface_finish(m.surface);
    m.finished = true;
    const cairo_status_t status = cairo_surface_status(m.surface);
    // Asked first because the errno names the cause, where cairo's status would only say that
    // writing failed.
    if (m.write_error != 0) {
        error = std::strerror(m.write_error);
    } else if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
    } else if (m.file) {
        if (int e = m.file->commit()) error = std::strerror(e);
        else return true;
    } else {
        return true;
    }
    // Reached only on failure. After a failed commit(), which cleans up after itself, this does
    // nothing more.
    if (m.file) m.file->abandon();
    return false;
}

}  // namespace horo::pictures
