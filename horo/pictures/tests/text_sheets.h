// What the approved printer files say, read here on their own terms for the tests to
// compare the pictures with: the words of each box of each text chart, the longitude table
// and the retrograde list.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pictures_test {

struct TextChartSeen {
    int line = 0, column = 0;  // of its top left '+'
    int lines = 25, columns = 0;
    std::string title;  // as printed on its middle rule, blanks taken out
    std::vector<std::string> signs[13];  // words of each sign's box, [1..12], top to bottom
    int name_width = 4;                  // 3 in the 80-column layout
};

// The charts of a sheet's text, found at the rules the layouts print.
std::vector<TextChartSeen> text_charts_seen(std::string_view sheet);

struct LongitudeSeen {
    int degrees = 0, minutes = 0;  // of the whole longitude, as printed
};
// The longitude table by body name, and the names on the retrograde line(s).
std::map<std::string, LongitudeSeen> longitudes_seen(std::string_view sheet);
std::vector<std::string> retrograde_seen(std::string_view sheet);

// The body number (0 Sun .. 13 Gulika) of a name or its first three letters; -1 if none.
int body_number(std::string_view name);

std::vector<std::string> split_lines(std::string_view text);
std::vector<std::string> split_words(std::string_view text);

}  // namespace pictures_test
