// Fuzz target: arbitrary printer bytes read as horo's printer file and typeset. Checks,
// besides no crash and no sanitizer report: every chart found lies within its sheet and
// holds no more than the ten names a text box has room for; the document is finished.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "horo/pictures/pdf_sheets.h"
#include "horo/pictures/text_charts.h"

using namespace horo::pictures;

namespace {

std::unique_ptr<Fonts> g_fonts;

const Fonts& fonts() { return *g_fonts; }

int lines_of(std::string_view s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n + (!s.empty() && s.back() != '\n');
}

}  // namespace

// The fonts are found once, before the inputs; at the end they and fontconfig's caches
// are freed, before the leak checker looks.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string error;
    g_fonts = Fonts::load(error);
    if (!g_fonts) std::abort();
    std::atexit([] {
        g_fonts.reset();
        release_font_caches();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string pdf;
    // Few lines a page, so that charts fall across page breaks too.
    const SheetOptions options{size % 2 ? Paper::a4 : Paper::letter, 20 + static_cast<int>(size % 60)};
    auto doc = PdfSheets::create_in_memory(&pdf, options, fonts());
    for (const PrintedPerson& person : split_printer_file(bytes)) {
        std::vector<PrinterSheet> sheets;
        for (std::string_view s : person.sheets) {
            sheets.push_back({s, read_text_charts(s), {}});
            for (const ChartOverlay& o : sheets.back().charts) {
                if (o.where.line < 0 || o.where.line + o.where.lines > lines_of(s)) std::abort();
                for (const auto& sign : o.chart.signs)
                    if (sign.size() > 10) std::abort();
                if (square_chart_svg(fonts(), o.chart).empty()) std::abort();
            }
        }
        doc->add_person(sheets, person.heading);
    }
    std::string error;
    if (!doc->finish(error) || pdf.compare(0, 5, "%PDF-") != 0) std::abort();
    return 0;
}
