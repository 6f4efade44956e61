// horo-web as a server facing what a network may send: bodies over the limit, more requests
// than it handles at once, names written to be markup or paths, requests for files, a Host
// of another site, and the stop by SIGTERM.
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <atomic>
#include <fstream>
#include <chrono>
#include <thread>

#include "web/form_input.h"
#include "web/tests/web_fixture.h"

namespace web_test {
namespace {

namespace fs = std::filesystem;
using SafetyTest = WebTest;

const std::string kPerson = "name=A&city=09&day=15&month=8&year=1947&hour=10&minute=30";

bool port_accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

TEST_F(SafetyTest, ABodyOver16KiBIsRefused) {
    httplib::Client c = client();
    const std::string padding = std::string(16 * 1024 - 20, ' ');
    const std::string at_limit = "{\"name\":\"A\"" + padding;
    const std::string fits = at_limit + std::string(16 * 1024 - at_limit.size() - 1, ' ') + "}";
    ASSERT_EQ(fits.size(), 16u * 1024);
    const auto r1 = c.Post("/api/horoscope", fits, "application/json");
    ASSERT_TRUE(r1);
    EXPECT_EQ(r1->status, 422);  // read, and refused for its fields
    const auto r2 = c.Post("/api/horoscope", fits + " ", "application/json");
    ASSERT_TRUE(r2);
    EXPECT_EQ(r2->status, 413);
    // Sent in chunks, with no length given beforehand.
    const std::string big(64 * 1024, ' ');
    const auto r3 = c.Post(
        "/api/horoscope", big.size(),
        [&](size_t offset, size_t length, httplib::DataSink& sink) {
            sink.write(big.data() + offset, std::min<size_t>(length, 4096));
            return true;
        },
        "application/json");
    ASSERT_TRUE(r3);
    EXPECT_EQ(r3->status, 413);
}

TEST_F(SafetyTest, ARequestLineOrHeaderOver8KiBIsRefused) {
    httplib::Client c = client();
    const auto long_query = c.Get("/horoscope?name=" + std::string(9000, 'A'));
    ASSERT_TRUE(long_query);
    EXPECT_EQ(long_query->status, 414);
    const auto long_header = c.Get("/", {{"X-Padding", std::string(9000, 'A')}});
    EXPECT_TRUE(!long_header || long_header->status == 400);
}

TEST_F(SafetyTest, MarkupInTheDataShowsAsText) {
    httplib::Client c = client();
    const std::string name = "%3Cscript%3Ex%3C%2Fscript%3E";  // within the 24 bytes of a name
    const auto r = c.Get("/horoscope?" + kPerson.substr(kPerson.find('&')) + "&name=" + name);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body.find("<script>x"), std::string::npos);
    EXPECT_NE(r->body.find("<h1>Horoscope of &lt;script&gt;x&lt;/script&gt;</h1>"),
              std::string::npos);
    const auto refused = c.Get("/horoscope?name=" + name + "&day=%22%3E%3Cb%3E");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 422);
    EXPECT_EQ(refused->body.find("<script>alert"), std::string::npos);
    EXPECT_EQ(refused->body.find("\"><b>"), std::string::npos);
}

TEST_F(SafetyTest, NoFileIsServedAndNoPathIsTakenFromTheRequest) {
    httplib::Client c = client();
    for (const char* path :
         {"/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/OUTFLE", "/data/OUTFLE",
          "/web/main.cpp", "/style.css/../../../etc/passwd", "/horoscope/../../etc/passwd",
          "/form.js%00.txt", "/.git/config", "//etc/passwd"}) {
        SCOPED_TRACE(path);
        const auto r = c.Get(path);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->status == 404 || r->status == 400) << r->status;
        EXPECT_EQ(r->body.find("root:"), std::string::npos);
        EXPECT_EQ(r->body.find("AGRA"), std::string::npos);
    }
    // Names and places that look like paths are data: nothing appears where they point.
    const fs::path target = temp_.path() / "planted";
    for (const std::string& v :
         {target.string(), std::string("../../../../../") + target.string(), std::string("-")}) {
        const auto r = c.Get("/horoscope?" + kPerson.substr(kPerson.find('&')) +
                             "&name=" + web::url_encode(v) + "&place=" + web::url_encode(v));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
    }
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(SafetyTest, AFieldIsCheckedBeforeHoroSeesIt) {
    // The web program's own words: the stand-in horo would have said something else, or nothing.
    const auto r = client().Get("/horoscope?" + kPerson +
                                "&latitude=13%3B%20rm%20-rf%20%2F&time=10%3A30%0Aname");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 422);
    EXPECT_NE(r->body.find("is not a latitude"), std::string::npos);
    EXPECT_NE(r->body.find("is not text: invalid UTF-8 or a control character"), std::string::npos);
}

TEST_F(SafetyTest, AHostOfAnotherSiteIsRefused) {
    httplib::Client c = client();
    const auto r = c.Get("/", {{"Host", "attacker.example"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 421);
    const auto ok = c.Get("/", {{"Host", "localhost:8080"}});
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
}

// Eight requests held inside horo; the ninth waits its turn and, past --queue-wait, gets 503;
// never more than eight horo processes at once; then all eight finish.
TEST_F(SafetyTest, AtMostEightRequestsAtOnce) {
    server_->stop();
    server_.reset();
    start({"--queue-wait", "1"}, FAKE_HORO);
    const fs::path hold =
        fs::path(FAKE_HORO_HOLD_ROOT) / ("at-most-eight-" + std::to_string(::getpid()));
    fs::remove_all(hold);
    const std::string held = "/horoscope?name=FAKE+HOLD&place=" + hold.filename().string() +
                             "&lat_deg=13&long_deg=80&day=15&month=8&year=1947&hour=10&minute=30";
    std::atomic<int> ok{0};
    std::vector<std::thread> clients;
    // However the test ends: the held requests let go and their clients joined.
    struct Release {
        const fs::path& hold;
        std::vector<std::thread>& clients;
        void operator()() {
            std::ofstream(hold / "release").put('\n');
            for (std::thread& t : clients) {
                if (t.joinable()) t.join();
            }
        }
        ~Release() { (*this)(); }
    } release{hold, clients};
    for (int i = 0; i < 8; ++i) {
        clients.emplace_back([&] {
            const auto r = client().Get(held);
            if (r && r->status == 200) ++ok;
        });
    }
    auto running = [&] {
        std::error_code ec;
        int n = 0;
        for (auto it = fs::directory_iterator(hold, ec); !ec && it != fs::directory_iterator();
             ++it)
            ++n;
        return n;
    };
    for (int i = 0; i < 3000 && running() < 8; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(running(), 8);
    const auto ninth = client().Get("/");
    ASSERT_TRUE(ninth);
    EXPECT_EQ(ninth->status, 503);
    EXPECT_EQ(ninth->get_header_value("Retry-After"), "1");
    EXPECT_EQ(running(), 8);
    release();
    EXPECT_EQ(ok, 8);
    const auto after = client().Get("/");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
    fs::remove_all(hold);
}

TEST_F(SafetyTest, SigtermStopsCleanlyWithAConnectionStillOpen) {
    httplib::Client c = client();
    c.set_keep_alive(true);
    const auto r = c.Get("/");  // the connection stays open after the answer
    ASSERT_TRUE(r);
    ASSERT_TRUE(port_accepts(server_->port()));
    EXPECT_EQ(server_->stop(), 0);
    EXPECT_FALSE(port_accepts(server_->port()));
    server_.reset();
}

}  // namespace
}  // namespace web_test
