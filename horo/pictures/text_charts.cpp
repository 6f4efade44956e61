// The text charts read back. A box of the printed chart is two name cells wide and five
// lines high; its names were placed in the order middle, lower, upper line of the left
// cell, the same of the right cell, then bottom left, bottom right, top left, top right:
// read in that order they come out in the order the chart lists them.
#include "horo/pictures/text_charts.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace horo::pictures {

// The extern declaration in the header gives this const array external linkage; without it the
// array would be local to this file.
const char* const kBodyNames[14] = {"SURY", "CHAN", "KUJA", "BUDH", "GURU", "SUKR", "SANI",
                                    "RAHU", "KETU", "LAGN", "URAN", "NEPT", "PLUT", "GULI"};

namespace {

// Five rules and four box rows of five lines each: 5 + 4 * 5 = 25.
constexpr int kChartLines = 25;

// (cell 0 left / 1 right, line 0..4 of the box) in the order names are placed.
constexpr int kSlots[10][2] = {{0, 2}, {0, 3}, {0, 1}, {1, 2}, {1, 3},
                               {1, 1}, {0, 4}, {1, 4}, {0, 0}, {1, 0}};

// Leading form feeds are dropped so that columns count from the first printed character. The lines
// are views into the caller's bytes, which must outlive them.
std::vector<std::string_view> split_lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        while (!line.empty() && line.front() == '\f') line.remove_prefix(1);
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

// A carriage return is removed at the end only, so a line holding just "\r" counts as blank.
std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view cut(std::string_view line, std::size_t from, std::size_t n) {
    return from >= line.size() ? std::string_view{} : line.substr(from, n);
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Returns the first name in body order that starts with the given letters, so "SUK" becomes
// "SUKR"; an unknown name comes back unchanged. An empty name would match the first entry, which
// is why read_chart skips blank cells before asking.
std::string full_name(std::string_view name) {
    for (const char* n : kBodyNames)
        if (std::string_view(n).starts_with(name)) return n;
    return std::string(name);
}

// Empty text is refused, so a degree figure with no minutes after it is not taken as a longitude.
bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// What read_longitudes gathers for read_chart, both parts by four-letter name: degrees and minutes
// within the sign, and the names listed as retrograde.
struct Longitudes {
    std::map<std::string, SignPosition> in_sign;
    std::vector<std::string> retrograde;
};

// Degrees and minutes after a body's name in the longitude table: "118:25", "35: 2"
// (80 columns) or "17   25" (132 columns).
void read_longitudes(const std::vector<std::string_view>& lines, std::size_t end, Longitudes& out) {
    // The caller passes the line of the first chart as end, so only text above the charts is
    // searched.
    for (std::size_t i = 0; i < end; ++i) {
        const auto w = words(lines[i]);
        for (std::size_t k = 0; k + 1 < w.size(); ++k) {
            const std::string name(w[k]);
            // The first valid figures for a name stay; later ones do not replace them.
            if (full_name(name) != name || name.size() != 4 || out.in_sign.count(name)) continue;
            std::string_view deg = w[k + 1], min;
            const std::size_t colon = deg.find(':');
            if (colon != std::string_view::npos) {
                min = deg.substr(colon + 1);
                deg = deg.substr(0, colon);
                // In "35: 2" nothing follows the colon within the word, so the minutes are the
                // word after it.
                if (min.empty() && k + 2 < w.size()) min = w[k + 2];
            } else if (k + 2 < w.size()) {
                min = w[k + 2];
            }
            if (!all_digits(deg) || !all_digits(min)) continue;
            const int d = std::atoi(std::string(deg).c_str());
            // A sign spans 30 degrees, so 118:25 is stored as 28 degrees 25 minutes and 35: 2 as 5
            // degrees 2 minutes.
            out.in_sign[name] = {d % 30, std::atoi(std::string(min).c_str())};
        }
        if (lines[i].find("PLANETS UNDER RETROGRESSION") == std::string_view::npos) continue;
        // The list, and its continuation record after a blank line.
        auto take = [&](std::string_view text) {
            bool any = false;
            std::size_t from = 0;
            while (true) {
                const std::size_t semi = text.find(';', from);
                if (semi == std::string_view::npos) break;
                const std::string_view name = trim(text.substr(from, semi - from));
                if (name.size() == 4) out.retrograde.emplace_back(name), any = true;
                from = semi + 1;
            }
            return any && trim(text.substr(from)).empty();
        };
        // Without a colon find gives npos, and npos + 1 wraps to 0, so the whole line is then
        // passed on.
        take(lines[i].substr(lines[i].find(':') + 1));
        std::size_t j = i + 1;
        while (j < end && trim(lines[j]).empty()) ++j;
        // A line with a colon is not treated as a continuation. One without semicolons adds
        // nothing, since take collects only names that end in one.
        if (j < end && lines[j].find(':') == std::string_view::npos) take(lines[j]);
    }
}

// A chart whose top rule starts at (line, column), the boxes `width` characters wide.
bool is_chart(const std::vector<std::string_view>& lines, std::size_t line, std::size_t column,
              std::size_t width, std::string& title) {
    if (line + kChartLines > lines.size()) return false;
    // For width 7 this builds "-------+", and four of them after a '+' make the 33-character rule.
    std::string box_rule(width + 1, '-');
    box_rule.back() = '+';
    std::string rule(1, '+');
    for (int b = 0; b < 4; ++b) rule += box_rule;
    const std::string_view first_box = std::string_view(rule).substr(0, width + 2);
    for (int r : {0, 6, 18, 24})
        if (cut(lines[line + r], column, rule.size()) != rule) return false;
    const std::string_view middle = lines[line + 12];
    if (cut(middle, column, width + 2) != first_box) return false;
    // On the middle rule only the outer boxes are ruled, and the title stands between them. The
    // last box starts at column + 24 for width 7, or column + 30 for width 9.
    if (cut(middle, column + 3 * (width + 1), width + 2) != first_box) return false;
    title.clear();
    for (char c : cut(middle, column + width + 2, 2 * width + 1))
        if (c != ' ') title += c;
    return !title.empty();
}

// Expects a position that is_chart has accepted, as it indexes the chart's lines without checking.
// Each sign's box is found through box_of_sign and its ten cells are visited in kSlots order,
// which sets the order of the bodies in the result.
SquareChart read_chart(const std::vector<std::string_view>& lines, std::size_t line,
                       std::size_t column, std::size_t width, std::string title,
                       const Longitudes& longitudes) {
    SquareChart chart;
    chart.name = std::move(title);
    // Two cells and the blank between them fill a box: width 7 gives cells of 3 characters, width
    // 9 cells of 4.
    const std::size_t cell = (width - 1) / 2;
    const bool rasi = chart.name == kRasi;
    for (int sign = 1; sign <= kSignCount; ++sign) {
        const GridCell box = box_of_sign(sign);
        for (const auto& slot : kSlots) {
            const std::string_view text = lines[line + 1 + 6 * box.row + slot[1]];
            // For width 7, the right cell of the box in column 1 starts at column + 1 + 8 + 4,
            // that is column + 13.
            const std::size_t x = column + 1 + box.column * (width + 1) + slot[0] * (cell + 1);
            const std::string_view name = trim(cut(text, x, cell));
            if (name.empty()) continue;
            ChartBody body{full_name(name), std::nullopt, false};
            // The longitudes give places in the signs, so only the RASI chart receives them. A
            // body missing from the table keeps an empty position.
            if (rasi) {
                if (auto p = longitudes.in_sign.find(body.label); p != longitudes.in_sign.end())
                    body.position = p->second;
                for (const std::string& r : longitudes.retrograde)
                    if (r == body.label) body.retrograde = true;
            }
            chart.signs[sign - 1].push_back(std::move(body));
        }
    }
    return chart;
}

bool is_header(std::string_view line) { return trim(line).starts_with("HOROSCOPE OF "); }

}  // namespace

// Looks on each line for the top left box rule of either width and lets is_chart confirm the full
// grid. Charts side by side are found in the same pass over the line, and all charts of the sheet
// share one reading of the longitudes.
std::vector<ChartOverlay> read_text_charts(std::string_view sheet_bytes) {
    const std::vector<std::string_view> lines = split_lines(sheet_bytes);
    std::vector<ChartOverlay> found;
    Longitudes longitudes;
    bool read = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool any = false;
        for (std::size_t width : {7u, 9u}) {
            std::string start(width + 2, '-');
            // The dashes must fit exactly between the two '+', so "+-------+" does not match
            // inside "+---------+".
            start.front() = start.back() = '+';
            for (std::size_t c = lines[i].find(start); c != std::string_view::npos;
                 c = lines[i].find(start, c + 1)) {
                std::string title;
                if (!is_chart(lines, i, c, width, title)) continue;
                // Read once, at the first chart found, because that chart's line marks where the
                // table text ends.
                if (!read) read_longitudes(lines, i, longitudes), read = true;
                const TextRect where{static_cast<int>(i), static_cast<int>(c), kChartLines,
                                     static_cast<int>(4 * (width + 1) + 1)};
                found.push_back({where, read_chart(lines, i, c, width, title, longitudes)});
                any = true;
                // Moves to the chart's last '+', and the search resumes one character further, so
                // its inner boxes are not tried as charts. A rejected candidate moves on by one
                // character only.
                c += 4 * (width + 1);
            }
        }
        // Done after both widths were tried on this line; with the loop's step it continues below
        // the closing rule.
        if (any) i += kChartLines - 1;
    }
    return found;
}

std::vector<PrintedPerson> split_printer_file(std::string_view bytes) {
    std::vector<PrintedPerson> persons;
    const std::vector<std::string_view> lines = split_lines(bytes);
    // Offsets of the lines in bytes (form feeds kept with their line).
    std::vector<std::size_t> starts;
    // Breaks at the same newlines as split_lines, so starts[i] is the offset of lines[i]; the two
    // must change together. The extra entry after the loop lets close_sheet take lines.size() as
    // its end.
    for (std::size_t pos = 0; pos < bytes.size();) {
        starts.push_back(pos);
        const std::size_t end = bytes.find('\n', pos);
        pos = end == std::string_view::npos ? bytes.size() : end + 1;
    }
    starts.push_back(bytes.size());
    std::size_t sheet_start = 0;
    auto close_sheet = [&](std::size_t to_line) {
        // An empty range adds no sheet, as when a header is the very first line.
        if (starts[to_line] > starts[sheet_start]) {
            if (persons.empty()) persons.emplace_back();
            persons.back().sheets.push_back(
                bytes.substr(starts[sheet_start], starts[to_line] - starts[sheet_start]));
        }
        sheet_start = to_line;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!is_header(lines[i])) continue;
        // The sheet before this header is closed first, so it goes to the previous person and not
        // to the one that may be added below.
        close_sheet(i);
        // Blank lines may separate the header from the date of birth. If other text comes first,
        // no person is added and the sheet joins the current one.
        std::size_t j = i + 1;
        while (j < lines.size() && trim(lines[j]).empty()) ++j;
        if (j < lines.size() && trim(lines[j]).starts_with("DATE OF BIRTH"))
            persons.push_back({std::string(trim(lines[i])), {}});
    }
    // No header follows the last sheet, so it is closed here.
    close_sheet(lines.size());
    return persons;
}

}  // namespace horo::pictures
