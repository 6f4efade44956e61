// The HTTP server of horo-web, over cpp-httplib:
//
//   GET  /                 the birth-data form (prefilled from the query, if any)
//   GET  /horoscope        the result page, or the form with the refusals (422)
//   GET  /horoscope.prn    the printer file of the same person; .pdf, .json likewise
//   POST /api/horoscope    a JSON object of the batch columns -> horo's JSON, or 422 and
//                          [{field, value, reason}]
//   GET  /api/cities       the city list
//   GET  /style.css, /form.js
//
// Nothing else is served: no file is read for a request. Limits: a request body over
// body_limit is refused (413); at most max_requests are handled at once, a request beyond
// them waits up to queue_wait for its turn and then gets 503. On a loopback address the
// Host header must name the loopback (a page elsewhere cannot reach the server through a
// name of its own that resolves to 127.0.0.1).
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "common/city_file.h"
#include "web/service.h"

namespace web {

struct ServerSettings {
    std::string address = "127.0.0.1";
    int port = 8080;  // 0: a free port chosen by the system
    int max_requests = 8;
    std::chrono::milliseconds queue_wait{10000};
    std::size_t body_limit = 16 * 1024;
};

class WebServer {
  public:
    WebServer(ServerSettings settings, const HoroscopeService& service,
              const cities::CityFile& cities);
    ~WebServer();

    // Binds the address; the port bound, or -1 with the reason in *fault.
    int bind(std::string& fault);
    // Serves until stop(); requests in progress are finished first.
    void serve();
    // From any thread (the signal thread).
    void stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace web
