// The pages as HTML: everything from outside escaped, a label for every field, the refusals
// beside their fields, and only harmless SVG inlined.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "web/form_page.h"
#include "web/html.h"
#include "web/result_page.h"

namespace web {
namespace {

// Builds the form page and the result page from hostile and ordinary values and searches the HTML
// for exact pieces of text. Some pieces must be there in escaped form, and others, such as a raw
// script tag, must not occur anywhere. Because the comparison is textual, a change in attribute
// order or spacing can fail a test though a browser would show the same page. The cities come from
// text through this helper, which also expects the text to be read without a fault.
cities::CityFile cities_of(const std::string& text) {
    cities::CityFile c;
    std::istringstream in(text);
    EXPECT_EQ(c.read(in), "");
    return c;
}

// The values of an attribute in the elements whose start tag begins with `start`.
std::set<std::string> attribute_values(const std::string& html, const std::string& start,
                                       const std::string& attr) {
    std::set<std::string> out;
    for (std::size_t at = html.find(start); at != std::string::npos;
         at = html.find(start, at + 1)) {
        const std::size_t end = html.find('>', at);
        // The leading space keeps id from matching the end of a longer name such as data-id.
        const std::size_t a = html.find(" " + attr + "=\"", at);
        // A match beyond the closing bracket belongs to a later element, so this one lacks the
        // attribute and is passed over.
        if (a == std::string::npos || a > end) continue;
        // The 3 stands for the space, the equals sign and the opening quote: for id the value
        // begins 5 characters on.
        const std::size_t from = a + attr.size() + 3;
        out.insert(html.substr(from, html.find('"', from) - from));
    }
    return out;
}

TEST(Escape, TheFiveCharacters) {
    // The entities that replace the other characters contain ampersands themselves, and these must
    // not be escaped a second time.
    EXPECT_EQ(escape("<a href=\"x\">'&'</a>"),
              "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
}

TEST(FormPage, EveryFieldHasALabelAndTheCityListFillsTheCoordinates) {
    const std::string html = form_page({}, {}, cities_of("40MADRAS         01305N08017E\n"));
    std::set<std::string> ids = attribute_values(html, "<input", "id");
    ids.merge(attribute_values(html, "<select", "id"));
    const std::set<std::string> labelled = attribute_values(html, "<label", "for");
    // Without a lower bound the loop below would also pass on a page with no fields at all.
    EXPECT_GE(ids.size(), 20u);
    for (const std::string& id : ids) EXPECT_TRUE(labelled.count(id)) << id;
    // The coordinates are split by colons into degrees, minutes and hemisphere, one part for each
    // field of the form.
    EXPECT_NE(html.find("<option value=\"40\" data-place=\"MADRAS\" data-lat=\"013:05:N\" "
                        "data-long=\"080:17:E\">"
                        "40 MADRAS</option>"),
              std::string::npos);
    EXPECT_NE(html.find("<form method=\"get\" action=\"/horoscope\">"), std::string::npos);
}

TEST(FormPage, ValuesAndRefusalsAreEscapedAndShownBesideTheirField) {
    // The quote in the month tries to close the value attribute and start a new element.
    const FormValues values = {
        {"name", "<script>alert(1)</script>"}, {"day", "31"}, {"month", "2\"><b>"}};
    // The year has no group of its own: its refusal joins the date's in one paragraph, with a
    // semicolon between them.
    const Rejections r = {{"date", "31", "31 is not a day of February 1990"},
                          {"year", "2010", "2010 is outside 1800-2000"},
                          {"name", "<i>", "is <b>bold</b>"}};
    const std::string html = form_page(values, r, cities_of("01A<B>           02711N07800E\n"));
    EXPECT_EQ(html.find("<script>alert"), std::string::npos);
    // This searches the whole page, so the page's own markup must not use this tag either.
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("<i>"), std::string::npos);
    EXPECT_NE(html.find("value=\"&lt;script&gt;alert(1)&lt;/script&gt;\""), std::string::npos);
    EXPECT_NE(html.find("A&lt;B&gt;"), std::string::npos);
    // The date's refusal sits inside the date's fieldset, tied to its fields.
    const std::size_t group = html.find("<fieldset id=\"g-date\">");
    const std::size_t error = html.find(
        "<p class=\"error\" id=\"e-date\">31 is not a day of February 1990; 2010 is outside "
        "1800-2000</p>");
    // A failed find gives the largest possible position, which would make the comparisons of order
    // below meaningless.
    ASSERT_NE(group, std::string::npos);
    ASSERT_NE(error, std::string::npos);
    EXPECT_LT(group, error);
    EXPECT_LT(error, html.find("</fieldset>", group));
    EXPECT_NE(html.find("id=\"f-day\" name=\"day\" value=\"31\" inputmode=\"numeric\" size=\"3\" "
                        "maxlength=\"2\" "
                        "aria-invalid=\"true\" aria-describedby=\"e-date\""),
              std::string::npos);
    // The summary links to the id of the whole fieldset, since a refused date concerns three
    // fields and not one.
    EXPECT_NE(
        html.find("<a href=\"#g-date\">Date of birth (IST)</a>: 31 is not a day of February 1990"),
        std::string::npos);
}

TEST(ResultPage, HeaderTablesChartsAndLinksAllEscaped) {
    Outputs o;
    o.header.name = "<script>x</script>";
    o.header.date = "1947-08-15";
    // The sheet holds just one body and one period, so the page has to cope with the other keys
    // being absent. The star's name carries markup to show that text from the JSON is escaped too.
    o.json =
        R"({"bodies":{"SURY":{"deg":118,"min":25,"nakshatra_name":"<b>","pada":4,"ruler":"BUDH",)"
        R"("retrograde":true}},"dasas":{"periods":[{"lord":"SANI","end_date":{"date":"1956-04-06"},)"
        R"("bhuktis":[{"lord":"SURY","end_date":{"date":"1948-03-10"}}]}]}})";
    // The first chart begins with an XML declaration, as a file of its own does, and is expected
    // as an svg element. The second has an event attribute and must be replaced by a sentence
    // without spoiling the rest of the page.
    o.charts = {{"rasi",
                 "<?xml version=\"1.0\"?>\n<svg "
                 "xmlns=\"http://www.w3.org/2000/svg\"><title>RASI</title></svg>\n"},
                {"navamsa", "<svg onload=\"alert(1)\"></svg>"}};
    o.pdf = "%PDF";
    const std::string html = result_page(o, {{"latitude", "13:05N"}}, "name=a&day=1");
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("onload"), std::string::npos);
    EXPECT_NE(html.find("<h1>Horoscope of &lt;script&gt;x&lt;/script&gt;</h1>"), std::string::npos);
    EXPECT_NE(html.find("<svg xmlns=\"http://www.w3.org/2000/svg\"><title>RASI</title></svg>"),
              std::string::npos);
    EXPECT_NE(html.find("<p>This chart could not be shown.</p>"), std::string::npos);
    // The degrees count round the whole circle and not within a sign, so 118 and 25 appear as
    // 118:25.
    EXPECT_NE(html.find("<th "
                        "scope=\"row\">SURY</th><td>118:25</td><td>&lt;b&gt;</td><td>4</"
                        "td><td>BUDH</td><td>R</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<th scope=\"row\">SANI</th><td>1956-04-06</td><td>SURY 1948-03-10</td>"),
              std::string::npos);
    // The ampersand of the query is written as an entity inside the attribute, and the browser
    // turns it back when the link is followed. The last link leads to the form with the same
    // values filled in.
    for (const char* link : {"/horoscope.prn?name=a&amp;day=1", "/horoscope.pdf?name=a&amp;day=1",
                             "/horoscope.json?name=a&amp;day=1", "/?name=a&amp;day=1"}) {
        EXPECT_NE(html.find(std::string("href=\"") + link + "\""), std::string::npos) << link;
    }
}

TEST(InlineSvg, OnlyAPlainDrawing) {
    struct Case {
        const char* svg;
        bool shown;
    };
    // One forbidden part refuses the whole drawing; nothing is cut out and the rest shown. The
    // event attribute is written in capitals with spaces round the equals sign, so a plain search
    // for onclick= would miss it. A link or an image is refused whatever its target, and so is a
    // document type, which can define entities of its own.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<svg><g class=\"sign\"><text>SURY</text></g></svg>\n", true},
        {"<svg><script>alert(1)</script></svg>", false},
        {"<svg><g ONCLICK = \"x\"></g></svg>", false},
        {"<svg><foreignObject><p>x</p></foreignObject></svg>", false},
        {"<svg><a href=\"javascript:alert(1)\">x</a></svg>", false},
        {"<svg><image href=\"http://example.org/x.png\"/></svg>", false},
        {"<!DOCTYPE svg [<!ENTITY a \"b\">]><svg>&a;</svg>", false},
        {"no svg here", false},
        {"<svg><text>Brontosaurus once</text></svg>",
         true},  // "on" inside a word is not an attribute
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        // Only whether a drawing comes back is compared here; the test of the result page looks at
        // the text itself.
        EXPECT_EQ(inline_svg(c.svg).has_value(), c.shown);
    }
}

}  // namespace
}  // namespace web
