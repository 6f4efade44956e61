// The real horo-web over HTTP: the pages, the files of a result, the API, the city list.
#include <regex>

#include "web/horo_json.h"
#include "web/tests/web_fixture.h"

namespace web_test {
namespace {

using nlohmann::json;

// What the form query below must amount to. The form sends only city 09, so place and coordinates
// here have to agree with that entry of the city list.
const web::Person kMadras = {
    {"name", "RAMA KRISHNA"}, {"place", "CHENNAI"},     {"date", "1947-08-15"}, {"time", "10:30"},
    {"latitude", "013:05N"},  {"longitude", "080:16E"}, {"options", "000"}};
// The same person on the form: the city picked, nothing typed for the place or coordinates.
const char* kMadrasForm =
    "/horoscope?name=RAMA+KRISHNA&city=09&day=15&month=8&year=1947&time_kind=ist"
    "&hour=10&minute=30&layout=0&ayanamsa=0";

using ServerTest = WebTest;

TEST_F(ServerTest, TheFormAndTheProgramsOwnFiles) {
    httplib::Client c = client();
    const auto form = c.Get("/");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);
    EXPECT_EQ(form->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(form->get_header_value("Content-Security-Policy").find("script-src 'self'"),
              std::string::npos);
    // The option carries its place name as data, which the page's script can read without another
    // request.
    EXPECT_NE(form->body.find("<option value=\"09\" data-place=\"CHENNAI\""), std::string::npos);
    for (const auto& [path, type] :
         {std::pair{"/style.css", "text/css"}, {"/form.js", "text/javascript"}}) {
        const auto r = c.Get(path);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        // Only the start is compared, so a charset may follow the type.
        EXPECT_EQ(r->get_header_value("Content-Type").rfind(type, 0), 0u) << path;
    }
}

TEST_F(ServerTest, AResultFromTheFormWithoutScriptShowsHorosValues) {
    httplib::Client c = client();
    const auto page = c.Get(kMadrasForm);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200) << page->body;
    // The page is held against horo's own answer for the same person, not against values written
    // out here.
    const json want = horo_json(kMadras);
    const std::string& html = page->body;
    EXPECT_NE(html.find("<h1>Horoscope of RAMA KRISHNA</h1>"), std::string::npos);
    // read_header takes JSON text, hence the dump.
    const web::SheetHeader h = web::read_header(want.dump());
    for (const std::string& v :
         {h.place, h.date + " " + h.weekday, h.ayanamsa, h.sidereal_time,
          h.nakshatra + " " + h.pada + " pada", "(" + h.paksha + ") " + h.thithi}) {
        // Whole cells are matched, so a value that is cut short or has something added fails.
        EXPECT_NE(html.find("<td>" + v + "</td>"), std::string::npos) << v;
    }
    // The SVG element follows the figure tag directly: the chart is part of the page, not a link
    // to an image.
    EXPECT_NE(html.find("<figure class=\"chart\" id=\"chart-rasi\">\n<svg"), std::string::npos);
    EXPECT_NE(html.find("<figure class=\"chart\" id=\"chart-navamsa\">\n<svg"), std::string::npos);
    EXPECT_EQ(html.find("chart-bhava"), std::string::npos);  // 80 columns: no BHAVA chart
    // The longitudes of the sheet: the outer bodies only with the second option digit.
    EXPECT_NE(html.find("<th scope=\"row\">LAGN</th>"), std::string::npos);
    // Without outer=1 the row must be missing; the next request adds the parameter and looks for
    // another of the extra rows.
    EXPECT_EQ(html.find("<th scope=\"row\">URAN</th>"), std::string::npos);
    const auto outer = c.Get(std::string(kMadrasForm) + "&outer=1");
    ASSERT_TRUE(outer);
    EXPECT_NE(outer->body.find("<th scope=\"row\">GULI</th>"), std::string::npos);

    // The files of the same person, by the links of the page.
    const std::string query = std::string(kMadrasForm).substr(std::string("/horoscope?").size());
    // The same query under another path: each file is asked for by the fields of the person, with
    // no identifier of an earlier result.
    const auto j = c.Get("/horoscope.json?" + query);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->status, 200);
    EXPECT_EQ(j->get_header_value("Content-Type"), "application/json");
    // Compared as parsed values, so spacing and key order do not matter.
    EXPECT_EQ(json::parse(j->body), want);
    const auto prn = c.Get("/horoscope.prn?" + query);
    ASSERT_TRUE(prn);
    // The search is confined to the first line, where the title starts after 25 blanks.
    EXPECT_EQ(prn->body.substr(0, prn->body.find('\n')).find("HOROSCOPE OF RAMA KRISHNA"), 25u);
    EXPECT_EQ(prn->get_header_value("Content-Disposition"),
              "attachment; filename=\"horoscope.prn\"");
    const auto pdf = c.Get("/horoscope.pdf?" + query);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->get_header_value("Content-Type"), "application/pdf");
    EXPECT_EQ(pdf->body.rfind("%PDF-", 0), 0u);
    for (const char* file : {"prn", "pdf", "json"}) {
        // The links are written anew, not copied from the request: the blank sent as + comes back
        // as %20, and & is escaped for the attribute.
        EXPECT_NE(html.find(std::string("href=\"/horoscope.") + file +
                            "?name=RAMA%20KRISHNA&amp;city=09"),
                  std::string::npos);
    }
}

TEST_F(ServerTest, RefusalsComeBackOnTheFormBesideTheirFields) {
    httplib::Client c = client();
    // group is the fieldset that must show the refusal, which need not bear the name of the
    // parameter: a year out of range shows under date, an unknown city code under place.
    struct Case {
        const char* query;
        const char* group;
        const char* words;
    };
    // One fault in each query, everything else valid, so the words found belong to that fault.
    const Case cases[] = {
        {"name=A&city=09&day=31&month=2&year=1990&hour=10&minute=30", "date",
         "31 is not a day of February 1990"},
        {"name=A&city=09&day=3&month=2&year=1990&hour=24&minute=30", "time",
         "24 is beyond 23 hours"},
        {"name=A&city=09&day=3&month=2&year=2010&hour=10&minute=30", "date",
         "2010 is outside 1800-2000"},
        {"name=A&city=09&day=3&month=2&year=1990&time_kind=nazhi&nazhi=61&vinadi=0", "time",
         "61 is beyond 60 nazhi"},
        {"name=A&city=09&day=x&month=2&year=1990&hour=10&minute=30", "date",
         "the day and the month are numbers"},
        {"city=09&day=3&month=2&year=1990&hour=10&minute=30", "name", "is required"},
        {"name=A&lat_deg=95&long_deg=80&day=3&month=2&year=1990&hour=10&minute=30", "latitude",
         "95 is beyond 66 degrees"},
        {"name=A&city=97&day=3&month=2&year=1990&hour=10&minute=30", "place",
         "is not a code of the city list"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.query);
        const auto r = c.Get(std::string("/horoscope?") + k.query);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 422);
        const std::size_t group = r->body.find(std::string("<fieldset id=\"g-") + k.group + "\">");
        const std::size_t error =
            r->body.find(std::string("<p class=\"error\" id=\"e-") + k.group + "\">");
        // Both positions are used as offsets below, so a missing one ends the test.
        ASSERT_NE(group, std::string::npos);
        ASSERT_NE(error, std::string::npos);
        // The message has to stand before the tag that closes its group; the words are then
        // searched from the message onward.
        EXPECT_LT(error, r->body.find("</fieldset>", group));
        EXPECT_NE(r->body.find(k.words, error), std::string::npos);
    }
}

TEST_F(ServerTest, TheApiAnswersHorosJsonOrTheRejections) {
    httplib::Client c = client();
    // The options are the number 0 here and "000" in kMadras; both must give the same horoscope.
    // The two raw strings join into one body.
    const auto ok =
        c.Post("/api/horoscope",
               R"({"name":"RAMA KRISHNA","place":"CHENNAI","date":"1947-08-15","time":"10:30",)"
               R"("latitude":"013:05N","longitude":"080:16E","options":0})",
               "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(json::parse(ok->body), horo_json(kMadras));

    struct Case {
        const char* body;
        int status;
        json want;
    };
    // 422 is for a readable object with refused fields, 400 for a body that is no object at all,
    // with an empty field name. In the third case the date is not in the accepted form either, yet
    // only the latitude is reported: a value of the wrong type is answered before the dates are
    // checked. The second case needs the delimiter x because its text contains a parenthesis
    // followed by a quote.
    const Case cases[] = {
        {R"({"name":"A","date":"1990-02-31","time":"10:30","latitude":13.08,"longitude":80.28})",
         422,
         json::parse(
             R"([{"field":"date","value":"31","reason":"31 is not a day of February 1990"}])")},
        {R"({"name":"A","date":"1990-02-03","time":"10:30","latitude":13.08,"longitude":80.28,"trace":1})",
         422,
         json::parse(
             R"x([{"field":"trace","value":"1","reason":"\"trace\" is not a column of the batch )x"
             R"x((name, place, date, time, latitude, longitude, options)"}])x")},
        {R"({"name":"A","date":"3.2.1990","time":"10:30","latitude":true,"longitude":80.28})", 422,
         json::parse(
             R"([{"field":"latitude","value":"true","reason":"the latitude must be text or a number"}])")},
        {"not json", 400,
         json::parse(
             R"([{"field":"","value":"","reason":"the body is not a JSON object of the batch columns"}])")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.body);
        const auto r = c.Post("/api/horoscope", k.body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, k.status);
        EXPECT_EQ(json::parse(r->body), k.want);
    }
}

TEST_F(ServerTest, TheCityList) {
    const auto r = client().Get("/api/cities");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    const json cities = json::parse(r->body);
    // A lower bound, so the list may grow; only its first entry is fixed. It also guards the index
    // below.
    ASSERT_GE(cities.size(), 30u);
    EXPECT_EQ(
        cities[0],
        json::parse(R"({"code":"01","name":"AGRA","latitude":"027:11N","longitude":"078:00E"})"));
}

}  // namespace
}  // namespace web_test

namespace web_test {
namespace {

// For tests that start horo-web with their own arguments instead of using the server of WebTest.
// temp_ becomes the server's TMPDIR and, declared in the fixture, outlives the server.
class StartTest : public ::testing::Test {
  protected:
    suite_test::TempDir temp_{"web-start"};
};

// A relative --horo is found although each child starts in its own directory.
TEST_F(StartTest, ARelativeHoroPathServes) {
    // Relative to the test's current directory, which the server inherits through fork.
    const std::string relative =
        std::filesystem::relative(FAKE_HORO, std::filesystem::current_path()).string();
    // Makes sure the path really is relative; an absolute one would pass without testing anything.
    ASSERT_NE(relative.front(), '/');
    ServerProcess server(HORO_WEB, {"--horo", relative, "--cities", SHIPPED_CITY_FILE},
                         temp_.path().string());
    ASSERT_GT(server.port(), 0);
    httplib::Client c("127.0.0.1", server.port());
    // A horoscope and not the start page, because the path matters only when a child is run for a
    // request.
    const auto r =
        c.Get("/horoscope.json?name=A&city=09&day=15&month=8&year=1947&hour=10&minute=30");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(server.stop(), 0);
}

TEST_F(StartTest, WithoutAUsableHoroOrCityFileItDoesNotStart) {
    // Each list has one thing wrong: a program without the batch options, a city file that does
    // not exist, an address to listen on that is not this machine's.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--horo", "/bin/true", "--cities", SHIPPED_CITY_FILE},
          std::vector<std::string>{"--horo", FAKE_HORO, "--cities", "/nonexistent/OUTFLE"},
          std::vector<std::string>{"--horo", FAKE_HORO, "--cities", SHIPPED_CITY_FILE, "--listen",
                                   "192.0.2.1"}}) {
        SCOPED_TRACE(args[1] + " " + args[3]);
        ServerProcess server(HORO_WEB, args, temp_.path().string());
        // -1 means the output ended, or its first line came, without an address: the server never
        // announced that it listens.
        EXPECT_EQ(server.port(), -1);
        // The status is horo-web's own refusal. 127 would mean it could not be executed, and -1
        // that a signal ended it.
        EXPECT_EQ(server.stop(), 2);
    }
}

}  // namespace
}  // namespace web_test
