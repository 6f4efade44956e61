#include "text_sheets.h"

#include <regex>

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

std::string cut(const std::string& s, std::size_t from, std::size_t n) {
    return from >= s.size() ? std::string() : s.substr(from, n);
}

}  // namespace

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

int body_number(std::string_view name) {
    for (int i = 0; i < 14; ++i)
        if (name.size() >= 3 && std::string_view(kNames[i]).starts_with(name)) return i;
    return -1;
}

std::vector<TextChartSeen> text_charts_seen(std::string_view sheet) {
    const std::vector<std::string> lines = split_lines(sheet);
    std::vector<TextChartSeen> charts;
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
                            for (auto& w : split_words(cut(text, t.column + 1 + col * (l.box_width + 1), l.box_width)))
                                t.signs[sign].push_back(w);
                        }
                    }
                charts.push_back(std::move(t));
            }
            i += 24;
            break;
        }
    }
    return charts;
}

std::map<std::string, LongitudeSeen> longitudes_seen(std::string_view sheet) {
    std::map<std::string, LongitudeSeen> seen;
    // 80 columns "SURY   118:25  ASLESHA", "RAHU    35: 2  KRITHIKA"; 132 "SURY     17   25  BHARANI".
    static const std::regex entry(R"((SURY|CHAN|KUJA|BUDH|GURU|SUKR|SANI|RAHU|KETU|LAGN|URAN|NEPT|PLUT|GULI) +(\d+)(?:: *| +)(\d+)  [A-Z])");
    bool in_table = false;
    for (const std::string& line : split_lines(sheet)) {
        if (line.find("NIRAYANA LONGITUDES") != std::string::npos) in_table = true;
        if (!in_table) continue;
        if (line.find("+---") != std::string::npos) break;
        for (std::sregex_iterator m(line.begin(), line.end(), entry), end; m != end; ++m)
            seen.emplace((*m)[1], LongitudeSeen{std::stoi((*m)[2]), std::stoi((*m)[3])});
    }
    return seen;
}

std::vector<std::string> retrograde_seen(std::string_view sheet) {
    std::vector<std::string> names;
    const std::vector<std::string> lines = split_lines(sheet);
    static const std::regex list(R"(^ *((?:[A-Z]{4};)+) *$)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t at = lines[i].find("PLANETS UNDER RETROGRESSION : ");
        if (at == std::string::npos) continue;
        std::vector<std::string> records{lines[i].substr(at + 30)};
        std::size_t j = i + 1;
        while (j < lines.size() && split_words(lines[j]).empty()) ++j;
        if (j < lines.size() && std::regex_match(lines[j], list)) records.push_back(split_words(lines[j])[0]);
        for (const std::string& r : records)
            for (std::size_t k = 0; k + 5 <= r.size(); k += 5)
                if (r[k + 4] == ';') names.push_back(r.substr(k, 4));
        break;
    }
    return names;
}

}  // namespace pictures_test
