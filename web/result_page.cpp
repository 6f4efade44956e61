/*
 * Builds the HTML for one computed horoscope as a single string. result_page joins sections that
 * each return a closed piece of markup: the header table from the SheetHeader, the figures from
 * the chart pictures, and two tables read out of the JSON text. Plain text passes through escape
 * on its way in, while inlined SVG and finished pieces are inserted as they are.
 */
#include "web/result_page.h"

#include "web/horo_json.h"
#include "web/html.h"

namespace web {

namespace {

// Only the value is escaped. The label enters the markup as it stands, so it must be a constant of
// the program, not text from a request.
std::string row(const char* label, const std::string& value) {
    return "<tr><th scope=\"row\">" + std::string(label) + "</th><td>" + escape(value) +
           "</td></tr>\n";
}

std::string get(const Person& p, const char* key) {
    const auto it = p.find(key);
    return it == p.end() ? std::string() : it->second;
}

// The coordinates come from the person as submitted, because SheetHeader has no fields for them.
std::string header_table(const SheetHeader& h, const Person& p) {
    return "<table class=\"header\" id=\"sheet-header\">\n<caption>Birth data</caption>\n" +
           row("Name", h.name) + row("Date of birth", h.date + " " + h.weekday) +
           row("Time", h.time + " (IST)") + row("Place", h.place) +
           row("Latitude and longitude", get(p, "latitude") + " " + get(p, "longitude")) +
           row("Ayanamsa", h.ayanamsa) +
           row("Sunrise/sunset", h.sunrise + "/" + h.sunset + " (LMT)") +
           row("Sidereal time", h.sidereal_time) +
           row("Nakshatra", h.nakshatra + " " + h.pada + " pada") +
           row("Thithi (its number)", "(" + h.paksha + ") " + h.thithi) + "</table>\n";
}

std::string charts(const Outputs& o) {
    std::string out = "<section id=\"charts\">\n<h2>Charts</h2>\n";
    for (const ChartPicture& c : o.charts) {
        // The SVG goes in unescaped, as markup. When inline_svg returns nothing, the figure keeps
        // its id and caption around a notice and the other charts still follow.
        const std::optional<std::string> svg = inline_svg(c.svg);
        out += "<figure class=\"chart\" id=\"chart-" + escape(c.name) + "\">\n" +
               (svg ? *svg : std::string("<p>This chart could not be shown.</p>")) +
               "\n<figcaption>" + escape(c.name) + "</figcaption>\n</figure>\n";
    }
    return out + "</section>\n";
}

std::string longitudes(const std::string& json) {
    std::string out =
        "<section>\n<h2>Nirayana longitudes</h2>\n<table id=\"longitudes\">\n"
        "<tr><th scope=\"col\">Planet</th><th scope=\"col\">Deg:min</th><th scope=\"col\">Star</th>"
        "<th scope=\"col\">Pada</th><th scope=\"col\">Ruler</th><th "
        "scope=\"col\">Retrograde</th></tr>\n";
    for (const LongitudeRow& r : read_longitudes(json)) {
        out += "<tr><th scope=\"row\">" + escape(r.body) + "</th><td>" + escape(r.longitude) +
               "</td><td>" + escape(r.nakshatra) + "</td><td>" + escape(r.pada) + "</td><td>" +
               escape(r.ruler) + "</td><td>" + (r.retrograde ? "R" : "") + "</td></tr>\n";
    }
    return out + "</table>\n</section>\n";
}

std::string dasas(const std::string& json) {
    std::string out =
        "<section>\n<h2>Vimsottari dasas</h2>\n<table id=\"dasas\">\n"
        "<tr><th scope=\"col\">Dasa</th><th scope=\"col\">Ends on</th>"
        "<th scope=\"col\">Bhuktis (each to the date given)</th></tr>\n";
    for (const DasaRow& d : read_dasas(json)) {
        std::string bhuktis;
        // The separator is added only once something stands in the string, so no comma leads or
        // trails. The parts are escaped here, which is why the cell below takes bhuktis as it is.
        for (const Period& b : d.bhuktis)
            bhuktis += (bhuktis.empty() ? "" : ", ") + escape(b.lord) + " " + escape(b.ends);
        out += "<tr><th scope=\"row\">" + escape(d.dasa.lord) + "</th><td>" + escape(d.dasa.ends) +
               "</td><td>" + bhuktis + "</td></tr>\n";
    }
    return out + "</table>\n</section>\n";
}

}  // namespace

std::string result_page(const Outputs& o, const Person& person, const std::string& query) {
    // The query is already URL-encoded; this second layer is for the href attributes it is placed
    // in.
    const std::string q = escape(query);
    std::string links = "<ul class=\"downloads\">\n<li><a href=\"/horoscope.prn?" + q +
                        "\">Printer file (.prn)</a></li>\n";
    links += "<li><a href=\"/horoscope.pdf?" + q + "\">PDF</a></li>\n";
    links += "<li><a href=\"/horoscope.json?" + q + "\">JSON</a></li>\n<li><a href=\"/?" + q +
             "\">Change these data</a></li>\n</ul>\n";
    const std::string body = "<main>\n<h1>Horoscope of " + escape(o.header.name) + "</h1>\n" +
                             header_table(o.header, person) + links + charts(o) +
                             longitudes(o.json) + dasas(o.json) + "</main>\n";
    return page("Horoscope of " + o.header.name, body);
}

}  // namespace web
