/*
 * Cuts a sheet's bytes into pages and measures lines without copying text: the views in the pages
 * point into the caller's bytes, which must outlive them.
 */
#include "horo/pictures/printer_text.h"

#include <algorithm>

namespace horo::pictures {

std::vector<PrintedPage> paginate(std::string_view bytes, int lines_per_page) {
    std::vector<PrintedPage> pages(1);
    int text_line = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        // Steps over the line feed, so a final one adds no empty line.
        pos = end + 1;
        bool form_feed = false;
        while (!line.empty() && line.front() == '\f') {
            form_feed = true;
            line.remove_prefix(1);
        }
        // A form feed on a page still unused is the top of that page already.
        if ((form_feed && !pages.back().lines.empty()) ||
            static_cast<int>(pages.back().lines.size()) >= lines_per_page)
            pages.emplace_back();
        pages.back().lines.push_back({text_line++, line});
    }
    return pages;
}

int printed_width(std::string_view text) {
    int width = 0;
    // The maximum, since after a carriage return later characters can stand left of earlier ones.
    for_each_printed(text, [&](int column, unsigned char) { width = std::max(width, column + 1); });
    return width;
}

}  // namespace horo::pictures
