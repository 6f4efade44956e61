// JsonWriter against the library's own document: the same values written both ways give
// the same bytes (keys in the library's order), whatever the nesting, the texts and the
// numbers.
#include "horo/json/json_writer.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using horo::json::JsonWriter;
using nlohmann::json;

std::string dumped(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

TEST(JsonWriter, WritesWhatTheLibrarysDocumentWrites) {
    // Texts from outside: quotes, backslashes, control characters, UTF-8 and a broken
    // sequence (replaced, as the document replaces it).
    const std::string texts[] = {"plain", "a \"quoted\" \\ path", "tab\tnew\nline\x01",
                                 "RĀMA ஸ்ரீ", "cut \xE0\xAE", ""};
    JsonWriter w;
    json doc = json::object();
    w.begin_object();
    w.key("a_texts");
    w.begin_array();
    for (const std::string& t : texts) {
        w.text(t);
        doc["a_texts"].push_back(t);
    }
    w.end_array();
    w.key("b_numbers");
    w.begin_array();
    const double reals[] = {0.0, 2.0, -0.5, 0.1, 1e-7, 123456789012.5, 1e300};
    for (double r : reals) {
        w.value(r);
        doc["b_numbers"].push_back(r);
    }
    for (float f : {0.1f, 359.99997f, -17.677008f}) {  // floats as their exact doubles
        w.value(f);
        doc["b_numbers"].push_back(f);
    }
    for (long long i : {0LL, -1LL, 2147483647LL, std::numeric_limits<long long>::min()}) {
        w.value(i);
        doc["b_numbers"].push_back(i);
    }
    w.end_array();
    w.field("c_true", true);
    doc["c_true"] = true;
    w.field("d_false", false);
    doc["d_false"] = false;
    w.key("e_null");
    w.null();
    doc["e_null"] = nullptr;
    w.key("f_empty_object");
    w.begin_object();
    w.end_object();
    doc["f_empty_object"] = json::object();
    w.key("g_empty_array");
    w.begin_array();
    w.end_array();
    doc["g_empty_array"] = json::array();
    w.key("h_nested");
    w.begin_array();
    for (int i = 0; i < 3; ++i) {
        w.begin_object();
        w.symbol_field("lord", "SURY");
        w.field("n", i);
        w.key("z");
        w.begin_array();
        w.begin_array();
        w.end_array();
        w.symbol("1950-01-26");
        w.end_array();
        w.end_object();
        doc["h_nested"].push_back({{"lord", "SURY"}, {"n", i}, {"z", {json::array(), "1950-01-26"}}});
    }
    w.end_array();
    w.end_object();
    EXPECT_EQ(w.text(), dumped(doc));
}

TEST(JsonWriter, NotANumberIsNullAsInTheDocument) {
    JsonWriter w;
    w.begin_array();
    w.value(std::nan(""));
    w.value(std::numeric_limits<double>::infinity());
    w.end_array();
    EXPECT_EQ(w.text(), "[null,null]");
}

TEST(JsonWriter, LinesFollowOneAnotherAndClearKeepsNothing) {
    JsonWriter w;
    for (int line = 0; line < 2; ++line) {
        w.begin_object();
        w.field("line", line);
        w.end_object();
        w.end_line();
    }
    EXPECT_EQ(w.text(), "{\"line\":0}\n{\"line\":1}\n");
    w.clear();
    w.begin_array();
    w.end_array();
    EXPECT_EQ(w.text(), "[]");
    // Longer than the writer's first space: it grows.
    w.clear();
    w.begin_array();
    const std::string long_text(100000, 'x');
    w.text(long_text);
    w.end_array();
    EXPECT_EQ(w.text(), "[\"" + long_text + "\"]");
}

}  // namespace
