/*
 * Connects HTTP requests to the horoscope service and turns its answers into pages, downloads or
 * JSON. Each route runs through guarded, which checks the Host header and takes a slot before the
 * handler starts. The GET routes for a person share compute_form, which reads the query, gathers
 * refusals and calls the service; the POST route reads a JSON body instead. Handlers then deal
 * with a Failure, with Rejections and with Outputs, in that order. The constructor sets limits,
 * headers and routes, after which bind must succeed before serve is called.
 */
#include "web/server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <semaphore>

#include "web/assets.h"
#include "web/fields.h"
#include "web/form_input.h"
#include "web/form_page.h"
#include "web/html.h"
#include "web/result_page.h"

namespace web {

namespace {

using httplib::Request;
using httplib::Response;
using Handler = httplib::Server::Handler;

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kJson = "application/json";

nlohmann::json rejections_json(const Rejections& rs) {
    nlohmann::json out = nlohmann::json::array();
    for (const Rejection& r : rs)
        out.push_back({{"field", r.field}, {"value", r.value}, {"reason", r.reason}});
    return out;
}

std::string rejections_text(const Rejections& rs) {
    std::string out;
    // One line for each refusal, with the value in brackets only if there is one: "date: 31 is not
    // a day of February 1990 (1990-02-31)".
    for (const Rejection& r : rs)
        out += r.field + ": " + r.reason + (r.value.empty() ? "" : " (" + r.value + ")") + "\n";
    return out;
}

bool is_loopback(const std::string& address) {
    return address == "127.0.0.1" || address == "localhost" || address == "::1";
}

// The Host header names the loopback: 127.0.0.1, localhost or [::1], with any port.
bool loopback_host(const std::string& host) {
    std::string name = host;
    // An IPv6 name has colons of its own, so it is cut after the bracket and not at the last
    // colon: [::1]:8080 gives [::1]. With no closing bracket, npos + 1 wraps to 0 and the name
    // becomes empty, which is refused. For the other names, localhost:8080 gives localhost.
    if (!name.empty() && name.front() == '[') {
        name = name.substr(0, name.find(']') + 1);
    } else if (const std::size_t colon = name.rfind(':'); colon != std::string::npos) {
        name.resize(colon);
    }
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

}  // namespace

// The service and the city list are held by reference, so both must outlive the server. The order
// of the fields matters: slots is initialised from the settings member, which therefore has to be
// declared before it.
struct WebServer::Impl {
    ServerSettings settings;
    const HoroscopeService& service;
    const cities::CityFile& cities;
    httplib::Server http;
    // The template argument is the largest count the semaphore must support, so max_requests has
    // to lie between 0 and 1024.
    std::counting_semaphore<1024> slots;

    Impl(ServerSettings s, const HoroscopeService& svc, const cities::CityFile& c)
        : settings(std::move(s)), service(svc), cities(c), slots(settings.max_requests) {}

    // Every handler runs in one of the slots, or answers 503 when none is free in time.
    Handler guarded(Handler h) {
        return [this, h](const Request& req, Response& res) {
            // Checked before a slot is taken, so a request with a foreign Host neither waits nor
            // holds up others. The check applies only when the configured address is itself a
            // loopback name.
            if (is_loopback(settings.address) && !loopback_host(req.get_header_value("Host"))) {
                res.status = 421;
                res.set_content("horo-web answers only to the names of the loopback address\n",
                                kText);
                return;
            }
            if (!slots.try_acquire_for(settings.queue_wait)) {
                res.status = 503;
                res.set_header("Retry-After", "1");
                res.set_content("horo-web is busy: try again in a moment\n", kText);
                return;
            }
            // The destructor gives the slot back on a normal return and also when h throws.
            // Without it each exception would lose one slot for good, until all requests got 503.
            struct Release {
                std::counting_semaphore<1024>& s;
                ~Release() { s.release(); }
            } release{slots};
            h(req, res);
        };
    }

    // The form's values in the query of the request (httplib's own reading keeps '+').
    static FormValues query_values(const Request& req) {
        const std::size_t mark = req.target.find('?');
        return form_values(parse_query(
            mark == std::string::npos ? "" : std::string_view(req.target).substr(mark + 1)));
    }

    // The person of a GET query; the form's values in *form.
    Answer compute_form(const Request& req, Wanted wanted, FormValues& form, Person& person) {
        form = query_values(req);
        Rejections rejections;
        person = person_from_form(form, cities, rejections);
        // Adds the refusals of check_person for fields that have none yet, so the reason found
        // while reading the form wins. If the form already refused date, a second refusal of date
        // is dropped and one of latitude is still added. The list grows during the loop, so
        // check_person's own repeats of a field are dropped too.
        for (Rejection& r : check_person(person)) {
            bool seen = false;
            for (const Rejection& earlier : rejections) seen = seen || earlier.field == r.field;
            if (!seen) rejections.push_back(std::move(r));
        }
        // The service is not called for refused data. An empty list must not be returned here,
        // since callers treat the Rejections alternative itself as a refusal.
        if (!rejections.empty()) return rejections;
        return service.compute(person, wanted);
    }

    // Handlers call this first and return at once on true, because the answer is then already
    // written. The reason goes to the log, and the client gets only a general sentence.
    bool failed(const Answer& a, Response& res) {
        if (const Failure* f = std::get_if<Failure>(&a)) {
            std::cerr << "horo-web: " << f->reason << '\n';
            res.status = 500;
            res.set_content(
                "The horoscope could not be computed: the server failed (its log says why).\n",
                kText);
            return true;
        }
        return false;
    }

    void result(const Request& req, Response& res) {
        FormValues form;
        Person person;
        const Answer a = compute_form(req, {.pdf = false, .charts = true}, form, person);
        if (failed(a, res)) return;
        if (const Rejections* r = std::get_if<Rejections>(&a)) {
            // The form comes back with the values just sent and the reasons, so the user can
            // correct them without typing everything again.
            res.status = 422;
            res.set_content(form_page(form, *r, cities), kHtml);
            return;
        }
        // Earlier branches have dealt with the other two alternatives, so std::get cannot throw
        // here. The links are built from the form values, not from the raw query.
        res.set_content(result_page(std::get<Outputs>(a), person, form_query(form)), kHtml);
    }

    // GET /horoscope.prn, .pdf, .json: one output of the same person.
    void download(const Request& req, Response& res, const std::string& kind) {
        FormValues form;
        Person person;
        // The PDF is requested only for the pdf kind, and charts for none, which spares the
        // drawing they would cost.
        const Answer a = compute_form(req, {.pdf = kind == "pdf", .charts = false}, form, person);
        if (failed(a, res)) return;
        if (const Rejections* r = std::get_if<Rejections>(&a)) {
            res.status = 422;
            res.set_content(rejections_text(*r), kText);
            return;
        }
        const Outputs& o = std::get<Outputs>(a);
        if (kind == "json") return res.set_content(o.json + "\n", kJson);
        // An empty string means that no PDF was made. This has to be tested before the attachment
        // header is set, or the message would be saved as horoscope.pdf.
        if (kind == "pdf" && o.pdf.empty()) {
            res.status = 404;
            return res.set_content("This horo makes no PDF.\n", kText);
        }
        res.set_header("Content-Disposition", "attachment; filename=\"horoscope." + kind + "\"");
        if (kind == "pdf") return res.set_content(o.pdf, "application/pdf");
        res.set_content(o.printer, "text/plain; charset=utf-8");
    }

    void api_horoscope(const Request& req, Response& res) {
        Rejections rejections;
        const Person person = person_from_json(req.body, rejections);
        // The values are checked only if the body was read without a refusal, unlike compute_form,
        // which merges both lists.
        if (rejections.empty()) rejections = check_person(person);
        if (!rejections.empty()) {
            // A refusal with no field name and no person read concerns the body as a whole and
            // gives 400. Refusals of named fields give 422.
            res.status = person.empty() && !rejections.empty() && rejections.front().field.empty()
                             ? 400
                             : 422;
            return res.set_content(rejections_json(rejections).dump() + "\n", kJson);
        }
        const Answer a = service.compute(person, {.pdf = false, .charts = false});
        if (failed(a, res)) return;
        if (const Rejections* r = std::get_if<Rejections>(&a)) {
            res.status = 422;
            return res.set_content(rejections_json(*r).dump() + "\n", kJson);
        }
        res.set_content(std::get<Outputs>(a).json + "\n", kJson);
    }

    void api_cities(Response& res) {
        using cities::city_field;
        namespace city = cities::city;
        nlohmann::json out = nlohmann::json::array();
        for (const auto& [code, r] : cities.records()) {
            std::string name(city_field(r, city::name));
            // Drops the trailing blanks of the name. For a name of blanks alone, npos + 1 wraps to
            // 0 and the whole string is erased.
            name.erase(name.find_last_not_of(' ') + 1);
            // Degrees, minutes and hemisphere are joined in the form a Person accepts: 013, 05 and
            // N give 013:05N.
            out.push_back({{"code", std::string(city_field(r, city::code))},
                           {"name", name},
                           {"latitude", std::string(city_field(r, city::lat_deg)) + ":" +
                                            std::string(city_field(r, city::lat_min)) +
                                            std::string(city_field(r, city::lat_hemisphere))},
                           {"longitude", std::string(city_field(r, city::long_deg)) + ":" +
                                             std::string(city_field(r, city::long_min)) +
                                             std::string(city_field(r, city::long_hemisphere))}});
        }
        res.set_content(out.dump() + "\n", kJson);
    }

    void routes();
};

void WebServer::Impl::routes() {
    http.Get("/", guarded([this](const Request& req, Response& res) {
                 res.set_content(form_page(query_values(req), {}, cities), kHtml);
             }));
    http.Get("/horoscope",
             guarded([this](const Request& req, Response& res) { result(req, res); }));
    // Route patterns are regular expressions, hence the escaped dot. Capturing kind as a pointer
    // is sound because it points to a string literal, which lives as long as the program.
    for (const char* kind : {"prn", "pdf", "json"}) {
        http.Get(
            std::string("/horoscope\\.") + kind,
            guarded([this, kind](const Request& req, Response& res) { download(req, res, kind); }));
    }
    http.Post("/api/horoscope",
              guarded([this](const Request& req, Response& res) { api_horoscope(req, res); }));
    http.Get("/api/cities", guarded([this](const Request&, Response& res) { api_cities(res); }));
    // The result of find_asset is used without a null test, so this pattern may name only paths
    // that it knows.
    http.Get("/(style\\.css|form\\.js)", guarded([](const Request& req, Response& res) {
                 const Asset* a = find_asset(req.path);
                 res.set_content(std::string(a->body), std::string(a->content_type).c_str());
             }));
    http.set_error_handler([](const Request&, Response& res) {
        // The library also calls this for error statuses set by the handlers above. Their own text
        // is kept, and only empty answers get one here.
        if (!res.body.empty()) return;
        const char* text = res.status == 413   ? "The request body is over the limit of 16 KiB.\n"
                           : res.status == 404 ? "Not found: horo-web serves only its own pages.\n"
                                               : "The request was not understood.\n";
        res.set_content(text, kText);
    });
    http.set_exception_handler([](const Request&, Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content("The server failed.\n", kText);
    });
}

WebServer::WebServer(ServerSettings settings, const HoroscopeService& service,
                     const cities::CityFile& cities)
    : impl_(std::make_unique<Impl>(std::move(settings), service, cities)) {
    // The settings parameter has been moved from, so the code below reads the copy inside Impl.
    Impl& i = *impl_;
    // Workers beyond the slots answer 503 to those that wait too long.
    const std::size_t workers = static_cast<std::size_t>(i.settings.max_requests) * 2;
    i.http.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    i.http.set_payload_max_length(i.settings.body_limit);
    // No Nagle delay on an answer written in pieces (accepted sockets inherit the option).
    i.http.set_socket_options([](socket_t sock) {
        // This callback replaces the library's default one, so address reuse has to be set here as
        // well. It lets a restarted server bind while old connections are still closing.
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    // An idle kept-alive connection occupies a worker, so it is dropped after two seconds.
    i.http.set_keep_alive_timeout(2);
    i.http.set_read_timeout(5, 0);
    i.http.set_write_timeout(5, 0);
    // The policy blocks inline scripts and styles, so pages must take both from this server's own
    // paths. The person's data stand in the query, which no-referrer keeps out of requests to
    // other pages.
    i.http.set_default_headers({
        {"Content-Security-Policy",
         "default-src 'none'; style-src 'self'; script-src 'self'; img-src 'self' data:; "
         "form-action 'self'; base-uri 'none'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
    });
    i.routes();
}

// Defined here because the unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
WebServer::~WebServer() = default;

int WebServer::bind(std::string& fault) {
    Impl& i = *impl_;
    // Port 0 lets the system choose, so the return value is the only place to learn the real port.
    // fault is written on failure only.
    const int port =
        i.settings.port == 0
            ? i.http.bind_to_any_port(i.settings.address)
            : (i.http.bind_to_port(i.settings.address, i.settings.port) ? i.settings.port : -1);
    if (port < 0)
        fault =
            "cannot listen on " + i.settings.address + " port " + std::to_string(i.settings.port);
    return port;
}

void WebServer::serve() {
    impl_->http.listen_after_bind();
}

void WebServer::stop() {
    impl_->http.stop();
}

}  // namespace web
