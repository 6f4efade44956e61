// horo-web in a real browser: headless Chromium opens the form, picks a city from the list
// with the keyboard, types the rest, submits with Enter, and the result page's header and
// each chart's bodies are compared with horo's JSON for the same person. Once more with
// JavaScript switched off: the server fills what the script would have. Skipped, with the
// reason, only when Chromium cannot start. WEB_SCREENSHOTS=DIR keeps form.png and result.png.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "web/horo_json.h"
#include "web/tests/chromium.h"
#include "web/tests/web_fixture.h"

namespace web_test {
namespace {

using nlohmann::json;

const web::Person kChennai = {
    {"name", "RAMA KRISHNA"}, {"place", "CHENNAI"},     {"date", "1947-08-15"}, {"time", "10:30"},
    {"latitude", "013:05N"},  {"longitude", "080:16E"}, {"options", "100"}};

// The header table and, for each chart, sign -> bodies, as the page shows them.
constexpr const char* kReadResult = R"js((() => {
  const header = {};
  for (const tr of document.querySelectorAll('#sheet-header tr'))
    header[tr.querySelector('th').textContent] = tr.querySelector('td').textContent;
  const charts = {};
  for (const f of document.querySelectorAll('figure.chart')) {
    const signs = {};
    for (const g of f.querySelectorAll('svg g.sign'))
      signs[g.getAttribute('data-name')] = [...g.querySelectorAll('tspan.name')].map(t => t.textContent);
    charts[f.id.replace('chart-', '')] = signs;
  }
  return {url: location.href, title: document.querySelector('h1').textContent, header, charts};
})())js";

std::string base64_decode(const std::string& in) {
    std::string out;
    int bits = 0, value = 0;
    for (char c : in) {
        const char* p =
            std::strchr("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", c);
        if (c == '=' || c == '\0' || p == nullptr) continue;
        value = value << 6 |
                static_cast<int>(
                    p - "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
        if ((bits += 6) >= 8) out += static_cast<char>((value >> (bits -= 8)) & 0xFF);
    }
    return out;
}

class BrowserTest : public WebTest {
  protected:
    void SetUp() override {
        WebTest::SetUp();
        browser_ = std::make_unique<Chromium>(profile_.path());
        if (!browser_->started()) GTEST_SKIP() << "Chromium cannot start: " << browser_->why_not();
    }
    void TearDown() override {
        browser_.reset();
        WebTest::TearDown();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }

    void focus_and_type(const std::string& id, const std::string& text) {
        browser_->evaluate("document.getElementById('" + id + "').focus()");
        browser_->type(text);
    }
    // Fills the form as a user does: the city picked by typing its code on the focused list.
    void fill_form() {
        focus_and_type("f-name", "RAMA KRISHNA");
        browser_->evaluate("document.getElementById('f-city').focus()");
        browser_->press("0");
        browser_->press("9");
        focus_and_type("f-day", "15");
        focus_and_type("f-month", "8");
        focus_and_type("f-year", "1947");
        focus_and_type("f-hour", "10");
        focus_and_type("f-minute", "30");
        browser_->evaluate("document.getElementById('f-layout').focus()");
        browser_->press("1");  // "132 columns: ...": the list is chosen by its first letter
    }
    void screenshot(const char* name) {
        const char* dir = std::getenv("WEB_SCREENSHOTS");
        if (dir == nullptr) return;
        const json shot = browser_->call("Page.captureScreenshot",
                                         {{"format", "png"}, {"captureBeyondViewport", true}});
        const std::string png = base64_decode(shot.value("data", ""));
        std::ofstream(std::filesystem::path(dir) / name, std::ios::binary) << png;
    }
    void check_result(const json& page) {
        const json want = horo_json(kChennai);
        const web::SheetHeader h = web::read_header(want.dump());
        EXPECT_EQ(page["title"], "Horoscope of RAMA KRISHNA");
        EXPECT_EQ(page["header"]["Name"], h.name);
        EXPECT_EQ(page["header"]["Place"], "CHENNAI");
        EXPECT_EQ(page["header"]["Date of birth"], h.date + " " + h.weekday);
        EXPECT_EQ(page["header"]["Time"], h.time + " (IST)");
        EXPECT_EQ(page["header"]["Ayanamsa"], h.ayanamsa);
        EXPECT_EQ(page["header"]["Sidereal time"], h.sidereal_time);
        EXPECT_EQ(page["header"]["Nakshatra"], h.nakshatra + " " + h.pada + " pada");
        for (const char* chart : {"rasi", "navamsa", "bhava"}) {
            SCOPED_TRACE(chart);
            ASSERT_TRUE(page["charts"].contains(chart));
            // The signs that hold bodies, each sign's bodies in any order.
            web::ChartSigns shown;
            for (const auto& [sign, bodies] : page["charts"][chart].items()) {
                if (!bodies.empty()) shown[sign] = bodies.get<std::vector<std::string>>();
            }
            web::ChartSigns listed = web::read_chart(want.dump(), chart);
            for (web::ChartSigns* m : {&shown, &listed}) {
                for (auto& [sign, bodies] : *m) std::sort(bodies.begin(), bodies.end());
            }
            ASSERT_FALSE(listed.empty());
            EXPECT_EQ(shown, listed);
        }
    }

    suite_test::TempDir profile_{"web-chromium"};
    std::unique_ptr<Chromium> browser_;
};

TEST_F(BrowserTest, FormToResultWithTheKeyboard) {
    ASSERT_TRUE(browser_->navigate(base() + "/"));
    fill_form();
    // The script filled the place and the coordinates from the city picked.
    EXPECT_EQ(browser_->evaluate("document.getElementById('f-place').value"), "CHENNAI");
    EXPECT_EQ(browser_->evaluate("['lat_deg','lat_min','lat_hem','long_deg','long_min','long_hem']"
                                 ".map(f => document.getElementById('f-' + f).value).join(' ')"),
              "013 05 N 080 16 E");
    screenshot("form.png");
    focus_and_type("f-minute", "");
    browser_->press("Enter");
    ASSERT_TRUE(browser_->wait_for("Page.loadEventFired"));
    const json page = browser_->evaluate(kReadResult);
    ASSERT_TRUE(page.is_object()) << page.dump();
    EXPECT_EQ(
        page["url"].get<std::string>().rfind(base() + "/horoscope?name=RAMA+KRISHNA&city=09&", 0),
        0u)
        << page["url"];
    check_result(page);
    screenshot("result.png");
    // The address of the result is the result: opened afresh, the same page.
    ASSERT_TRUE(browser_->navigate(page["url"]));
    EXPECT_EQ(browser_->evaluate(kReadResult), page);
}

// The page loads with scripts off (form.js never runs); the test drives it afterwards.
TEST_F(BrowserTest, WithoutJavaScriptTheServerFillsTheCity) {
    browser_->call("Emulation.setScriptExecutionDisabled", {{"value", true}});
    ASSERT_TRUE(browser_->navigate(base() + "/"));
    browser_->call("Emulation.setScriptExecutionDisabled", {{"value", false}});
    fill_form();
    EXPECT_EQ(browser_->evaluate("document.getElementById('f-city').value"), "09");
    EXPECT_EQ(browser_->evaluate("document.getElementById('f-place').value"),
              "");  // nothing filled it
    browser_->evaluate("document.getElementById('f-minute').focus()");
    browser_->press("Enter");
    ASSERT_TRUE(browser_->wait_for("Page.loadEventFired"));
    check_result(browser_->evaluate(kReadResult));
}

// Tab alone walks every field in the order of the form, each with its label; the time's
// two radio buttons are one stop (the arrow keys move between them).
TEST_F(BrowserTest, TabReachesEveryFieldInOrder) {
    ASSERT_TRUE(browser_->navigate(base() + "/"));
    json stops = json::array();
    for (int i = 0; i < 24; ++i) {
        browser_->press("Tab");
        stops.push_back(browser_->evaluate(
            "(() => { const e = document.activeElement; const l = e.labels && e.labels[0];"
            " return e.id + ':' + (l ? l.textContent : e.textContent); })()"));
    }
    const json want = {"f-name:Name",
                       "f-city:City list",
                       "f-place:Place",
                       "f-lat_deg:degrees",
                       "f-lat_min:minutes",
                       "f-lat_hem:hemisphere",
                       "f-long_deg:degrees",
                       "f-long_min:minutes",
                       "f-long_hem:hemisphere",
                       "f-day:day",
                       "f-month:month",
                       "f-year:year",
                       "f-kind-ist:Indian Standard Time",
                       "f-hour:hour",
                       "f-minute:minute",
                       "f-nazhi:nazhi",
                       "f-vinadi:vinadi",
                       "f-layout:Layout",
                       "f-outer:Uranus, Neptune and Pluto",
                       "f-ayanamsa:Ayanamsa",
                       ":Draw up the horoscope"};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(stops[i], want[i]) << "stop " << i;
}

TEST_F(BrowserTest, ARefusalIsShownBesideItsField) {
    ASSERT_TRUE(browser_->navigate(base() + "/"));
    fill_form();
    browser_->evaluate("document.getElementById('f-day').value = ''");
    focus_and_type("f-day", "31");
    browser_->evaluate("document.getElementById('f-month').value = ''");
    focus_and_type("f-month", "2");
    browser_->press("Enter");
    ASSERT_TRUE(browser_->wait_for("Page.loadEventFired"));
    EXPECT_EQ(browser_->evaluate("document.querySelector('#g-date .error').textContent.trim()"),
              "31 is not a day of February 1947");
    EXPECT_EQ(
        browser_->evaluate("document.getElementById('f-day').getAttribute('aria-describedby')"),
        "e-date");
    EXPECT_EQ(browser_->evaluate("document.getElementById('f-name').value"),
              "RAMA KRISHNA");  // kept
}

}  // namespace
}  // namespace web_test
