/*
 * Turns the text of a printed sheet into plain records: the words in each box of a chart, degrees
 * and minutes by body name, and the retrograde names. The three readers work independently, each
 * splitting the whole sheet into lines first. Charts are then read by fixed columns, the table and
 * the list by blank-separated words. Text that does not match the expected form is left out of the
 * result, and nothing is kept between calls.
 */
#include "text_sheets.h"

#include <cctype>

#include "pictures_test_support.h"

namespace pictures_test {

namespace {

const char* const kNames[14] = {"SURY", "CHAN", "KUJA", "BUDH", "GURU", "SUKR", "SANI",
                                "RAHU", "KETU", "LAGN", "URAN", "NEPT", "PLUT", "GULI"};

// The first rule of the charts: " +-------+..." (80 columns, two charts 36 apart) or
// "+---------+..." (132 columns, three charts 44 apart).
struct Layout {
    const char* rule;
    int first_column, stride, box_width, name_width, charts;
};
constexpr Layout kLayouts[2] = {
    {" +-------+-------+-------+-------+   +-------+", 1, 36, 7, 3, 2},
    {"+---------+---------+---------+---------+   +---------+", 0, 44, 9, 4, 3},
};

// A start at or past the end gives an empty string, where substr would throw for a start past the
// end. Short lines thus read as blank.
std::string cut(const std::string& s, std::size_t from, std::size_t n) {
    return from >= s.size() ? std::string() : s.substr(from, n);
}

}  // namespace

// A newline at the very end adds no empty last line, while blank lines inside the text are kept,
// so an index here is the sheet's line number.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    std::string w;
    for (char c : text) {
        if (c == ' ') {
            if (!w.empty()) words.push_back(w), w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) words.push_back(w);
    return words;
}

// The first three letters differ for all 14 names, so a three-letter name finds one body: "SUR"
// gives 0 and "SUK" gives 5.
int body_number(std::string_view name) {
    for (int i = 0; i < 14; ++i)
        if (name.size() >= 3 && std::string_view(kNames[i]).starts_with(name)) return i;
    return -1;
}

std::vector<TextChartSeen> text_charts_seen(std::string_view sheet) {
    const std::vector<std::string> lines = split_lines(sheet);
    std::vector<TextChartSeen> charts;
    // The bound keeps lines[i + 24], the closing rule, within the sheet.
    for (std::size_t i = 0; i + 25 <= lines.size(); ++i) {
        for (const Layout& l : kLayouts) {
            if (!lines[i].starts_with(l.rule)) continue;
            for (int c = 0; c < l.charts; ++c) {
                TextChartSeen t;
                t.line = static_cast<int>(i);
                t.column = l.first_column + c * l.stride;
                t.columns = 4 * (l.box_width + 1) + 1;
                t.name_width = l.name_width;
                for (char ch : cut(lines[i + 12], t.column + l.box_width + 2, 2 * l.box_width + 1))
                    if (ch != ' ') t.title += ch;
                for (int row = 0; row < 4; ++row)
                    for (int col = 0; col < 4; ++col) {
                        const int sign = sign_in_box(row, col);
                        if (sign == 0) continue;
                        for (int k = 0; k < 5; ++k) {
                            const std::string& text = lines[i + 1 + 6 * row + k];
                            // For width 7 the box in column 2 starts at t.column + 17, past its
                            // wall. Both names on a line are taken left to right before the line
                            // below.
                            for (auto& w : split_words(cut(text, t.column + 1 + col * (l.box_width + 1), l.box_width)))
                                t.signs[sign].push_back(w);
                        }
                    }
                charts.push_back(std::move(t));
            }
            // Together with the loop's own step this passes the closing rule, which print_charts
            // prints with the same format as the top one and which could otherwise start another
            // chart.
            i += 24;
            break;
        }
    }
    return charts;
}

std::map<std::string, LongitudeSeen> longitudes_seen(std::string_view sheet) {
    std::map<std::string, LongitudeSeen> seen;
    // 80 columns "SURY   118:25  ASLESHA", "RAHU    35: 2  KRITHIKA"; 132 "SURY     17   25
    // BHARANI": a name, degrees and minutes, and the star's name.
    const auto number = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    bool in_table = false;
    for (const std::string& line : split_lines(sheet)) {
        if (line.find("NIRAYANA LONGITUDES") != std::string::npos) in_table = true;
        if (!in_table) continue;
        if (line.find("+---") != std::string::npos) break;
        std::vector<std::string> w = split_words(line);
        // "118:25" and "35:" "2" as two numbers.
        std::vector<std::string> t;
        for (const std::string& x : w) {
            const std::size_t colon = x.find(':');
            // "35:" yields just "35", and the minutes follow as the next word; a lone ":" stays as
            // it is.
            if (colon == std::string::npos || x.size() < 2) { t.push_back(x); continue; }
            t.push_back(x.substr(0, colon));
            if (colon + 1 < x.size()) t.push_back(x.substr(colon + 1));
        }
        // A row counts only as four words in sequence, such as SURY, 118, 25, ASLESHA. Every
        // position is tried, so bodies printed side by side are found too, and emplace keeps the
        // first entry for a name.
        for (std::size_t k = 0; k + 3 < t.size(); ++k)
            if (body_number(t[k]) >= 0 && t[k].size() == 4 && number(t[k + 1]) && number(t[k + 2]) &&
                std::isupper(static_cast<unsigned char>(t[k + 3][0])))
                seen.emplace(t[k], LongitudeSeen{std::stoi(t[k + 1]), std::stoi(t[k + 2])});
    }
    return seen;
}

std::vector<std::string> retrograde_seen(std::string_view sheet) {
    std::vector<std::string> names;
    const std::vector<std::string> lines = split_lines(sheet);
    // "KUJA;BUDH;" and nothing else.
    const auto list = [](const std::string& text) {
        std::vector<std::string> found;
        // Each name takes five characters with its semicolon. One group out of step, or a length
        // that is not a multiple of five, makes the whole text count as no list.
        for (std::size_t k = 0; k + 5 <= text.size(); k += 5) {
            if (text[k + 4] != ';') return std::vector<std::string>{};
            found.push_back(text.substr(k, 4));
        }
        return text.size() % 5 == 0 ? found : std::vector<std::string>{};
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t at = lines[i].find("PLANETS UNDER RETROGRESSION : ");
        if (at == std::string::npos) continue;
        // 30 is the length of the caption searched for above, with its colon and last blank.
        const auto words = split_words(lines[i].substr(at + 30));
        if (!words.empty()) names = list(words[0]);
        // The list may run on after blank lines. The next line with text is accepted only if it is
        // a single word in list form, so ordinary text there adds no names.
        std::size_t j = i + 1;
        while (j < lines.size() && split_words(lines[j]).empty()) ++j;
        const auto next = j < lines.size() ? split_words(lines[j]) : std::vector<std::string>{};
        if (next.size() == 1)
            for (const std::string& n : list(next[0])) names.push_back(n);
        break;
    }
    return names;
}

}  // namespace pictures_test
