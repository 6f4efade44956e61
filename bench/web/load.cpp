// horo-web under load over loopback: N requests (POST /api/horoscope, and GET /horoscope for
// every fourth) from C clients at once, each answer compared with what horo writes as JSON for
// that person when run directly; the server's resident memory after a warm-up and at the
// end. Prints requests per second and latency percentiles. Bounded in count and time, and
// only ever talks to 127.0.0.1.
//
//   web_load HORO_WEB HORO CITY_FILE [REQUESTS=2000] [CLIENTS=8]
//
// Exit status 0 when every answer was right and the memory steady (grew by less than 8 MiB
// from the warm-up to the end), 1 otherwise.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "web/child_process.h"
#include "web/form_input.h"
#include "web/process_service.h"
#include "web/tests/server_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;
// Tested only before a request begins, so one already under way still runs to its end.
constexpr auto kTimeLimit = std::chrono::seconds(600);

// Reads the status file word by word up to the VmRSS: label and takes the number after it, which
// Linux gives in KiB. Returns -1 when the file cannot be opened, the label is absent or the number
// does not parse.
long resident_kib(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = -1;
    while (in >> key) {
        if (key == "VmRSS:") return in >> value ? value : -1;
    }
    return -1;
}

// 40 people: days, hours, places and layouts varied.
std::vector<web::Person> people() {
    std::vector<web::Person> out;
    for (int i = 0; i < 40; ++i) {
        char date[16], time[16], lat[16];
        // Years run from 1910 to 1988 in steps of two, and the day stops at 28 so that it exists
        // in whichever month it meets; i = 39 gives 1988-04-12.
        std::snprintf(date, sizeof date, "19%02d-%02d-%02d", 10 + i * 2, 1 + i % 12, 1 + i % 28);
        std::snprintf(time, sizeof time, i % 5 == 4 ? "%02d:%02d nazhi" : "%02d:%02d", i % 24,
                      (i * 7) % 60);
        std::snprintf(lat, sizeof lat, "%d:%02dN", 8 + i % 25, (i * 11) % 60);
        out.push_back({{"name", "PERSON " + std::to_string(i)},
                       {"place", "PLACE " + std::to_string(i % 7)},
                       {"date", date},
                       {"time", time},
                       {"latitude", lat},
                       {"longitude", "077:30E"},
                       {"options", i % 3 == 0 ? "100" : "000"}});
    }
    return out;
}

// Runs horo once with the person as CSV input and parses the first line of its output. Exceptions
// are off in the parse, so output that is not JSON yields a discarded value instead of ending the
// program.
json reference(const std::string& horo, const web::Person& p) {
    web::ChildRun run;
    run.argv = {horo, "--batch", "-", "--json", "-"};
    run.cwd = "/tmp";
    run.env = {"HORO_PRINTER=/dev/null"};
    run.input = web::person_csv(p);
    const web::ChildResult r = web::run_child(run);
    return json::parse(r.out.substr(0, r.out.find('\n')), nullptr, false);
}

// Joins the pairs as key=value with & between them; only the values are encoded, so the keys must
// already be fit for a URL.
std::string form_query(const web::Person& p) {
    std::string q;
    for (const auto& [k, v] : p) q += (q.empty() ? "" : "&") + k + "=" + web::url_encode(v);
    return q;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: web_load HORO_WEB HORO CITY_FILE [REQUESTS] [CLIENTS]\n");
        return 2;
    }
    const int requests = argc > 4 ? std::clamp(std::atoi(argv[4]), 1, 100000) : 2000;
    const int clients = argc > 5 ? std::clamp(std::atoi(argv[5]), 1, 64) : 8;
    const std::vector<web::Person> persons = people();
    std::vector<json> want;
    // The expected answers are all made before the server and the clock start, so these runs stay
    // out of the timing.
    for (const web::Person& p : persons) want.push_back(reference(argv[2], p));

    web_test::ServerProcess server(argv[1], {"--horo", argv[2], "--cities", argv[3]}, "/tmp");
    if (server.port() <= 0) return std::fprintf(stderr, "web_load: the server did not start\n"), 1;
    std::atomic<int> next{0}, wrong{0};
    // Sized in advance so that each thread can write the slot of its own index without a lock.
    std::vector<double> latencies_ms(static_cast<std::size_t>(requests));
    long warm_kib = -1;
    std::mutex warm;
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", server.port());
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(60, 0);
            // form_query has already encoded the values; encoding the path again could alter them.
            client.set_url_encode(false);
            // The atomic increment hands each index to one thread, so no request is sent twice.
            for (int i; (i = next++) < requests && Clock::now() - start < kTimeLimit;) {
                const web::Person& p = persons[static_cast<std::size_t>(i) % persons.size()];
                const Clock::time_point t0 = Clock::now();
                const bool api = i % 4 != 3;
                const auto r =
                    api ? client.Post("/api/horoscope", json(p).dump(), "application/json")
                        : client.Get("/horoscope.json?" + form_query(p));
                // Stored before the answer is parsed and compared, so checking adds nothing to the
                // latency.
                latencies_ms[static_cast<std::size_t>(i)] =
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                if (!r || r->status != 200 ||
                    json::parse(r->body, nullptr, false) !=
                        want[static_cast<std::size_t>(i) % persons.size()]) {
                    ++wrong;
                }
                // One thread alone gets this index (200 of 2000), so the warm-up figure is taken
                // once, while other clients may still be sending.
                if (i == requests / 10) {
                    std::lock_guard<std::mutex> lock(warm);
                    warm_kib = resident_kib(server.pid());
                }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const long end_kib = resident_kib(server.pid());
    // Each thread takes one index past the end before it stops, so next can pass requests: 2000
    // with 8 clients leaves 2008, cut back to 2000.
    const int done = std::min(next.load(), requests);
    std::vector<double> sorted(latencies_ms.begin(), latencies_ms.begin() + done);
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double q) {
        // Rounds the rank down: with 2000 values the 99th percentile is 0.99 * 1999 = 1979.01, so
        // index 1979.
        return sorted.empty() ? 0.0 : sorted[static_cast<std::size_t>(q * (sorted.size() - 1))];
    };
    const int stopped = server.stop();
    std::printf("requests %d, clients %d, wrong %d, %.1f s, %.0f requests/s\n", done, clients,
                wrong.load(), seconds, done / seconds);
    std::printf("latency ms: median %.2f, 90th %.2f, 99th %.2f, max %.2f\n", pct(0.5), pct(0.9),
                pct(0.99), sorted.empty() ? 0.0 : sorted.back());
    std::printf(
        "server resident memory: %ld KiB after %d requests, %ld KiB at the end; exit status %d\n",
        warm_kib, requests / 10, end_kib, stopped);
    // A reading of -1 fails the test, while shrinking memory passes it.
    const bool steady = warm_kib > 0 && end_kib > 0 && end_kib - warm_kib < 8 * 1024;
    return wrong == 0 && done == requests && steady && stopped == 0 ? 0 : 1;
}
