/*
 * Builds the HTML of the data entry form, with the values typed before put back and the refusals
 * shown beside their fields. form_page wraps values and rejections in a Form, whose methods write
 * single controls, and the functions around it assemble these into one fieldset a column. The ids
 * tie the page together: "g-" and the column is a fieldset, the target of the links in the
 * summary, "f-" and the field name is a control, and "e-" and the column is a refusal. The field
 * names must be those person_from_form reads.
 */
#include "web/form_page.h"

#include "web/html.h"

namespace web {

namespace {

// A column and its heading. The column also gives the id of its fieldset, so each entry in kGroups
// needs a "g-" fieldset on the page for the summary to link to.
struct Group {
    const char* column;
    const char* label;
};
constexpr Group kGroups[] = {
    {"name", "Name"},           {"place", "Place of birth"},     {"latitude", "Latitude"},
    {"longitude", "Longitude"}, {"date", "Date of birth (IST)"}, {"time", "Time of birth"},
    {"options", "Sheets"},
};

// The group of the form that shows a refusal: horo refuses the year apart from the date.
std::string group_of(const std::string& field) {
    return field == "year" ? "date" : field;
}

// Holds references, so the values and rejections passed in must outlive it; form_page uses it
// within its own call. Values and reasons are escaped here, while keys, labels, attributes and
// option texts go into the HTML as given and have to be fixed text.
class Form {
  public:
    Form(const FormValues& v, const Rejections& r) : values_(v), rejections_(r) {}

    std::string value(const char* key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second;
    }
    // The refusals of a column, as the paragraph shown under its fields.
    std::string errors(const char* column) const {
        std::string out;
        // Several refusals of one column share a paragraph, joined by "; ". One for "year" appears
        // together with those for "date".
        for (const Rejection& r : rejections_) {
            if (group_of(r.field) == column) out += (out.empty() ? "" : "; ") + escape(r.reason);
        }
        if (out.empty()) return {};
        // This id is what described() refers to, so a column's errors() belongs on the page once,
        // wherever its fields are.
        return "<p class=\"error\" id=\"e-" + std::string(column) + "\">" + out + "</p>\n";
    }
    // aria attributes tying a field to its column's refusal.
    std::string described(const char* column) const {
        // One refusal is enough to mark the field, and each field of the column is marked: a
        // refused date flags day, month and year alike.
        for (const Rejection& r : rejections_) {
            if (group_of(r.field) == column)
                return " aria-invalid=\"true\" aria-describedby=\"e-" + std::string(column) + "\"";
        }
        return {};
    }
    std::string input(const char* key, const char* label, const char* column,
                      const char* attrs) const {
        return "<label for=\"f-" + std::string(key) + "\">" + label + "</label>\n<input id=\"f-" +
               key + "\" name=\"" + key + "\" value=\"" + escape(value(key)) + "\" " + attrs +
               described(column) + ">\n";
    }
    std::string select(const char* key, const char* label, const char* column,
                       std::initializer_list<std::pair<const char*, const char*>> options) const {
        std::string out = "<label for=\"f-" + std::string(key) + "\">" + label +
                          "</label>\n<select id=\"f-" + key + "\" name=\"" + key + "\"" +
                          described(column) + ">\n";
        // When the value matches none of the options, no option is marked and the browser shows
        // the first. The first option should therefore be the default person_from_form assumes, as
        // N, E and 0 are now.
        const std::string chosen = value(key);
        for (const auto& [v, text] : options) {
            out += std::string("<option value=\"") + v + "\"" + (chosen == v ? " selected" : "") +
                   ">" + text + "</option>\n";
        }
        return out + "</select>\n";
    }

  private:
    const FormValues& values_;
    const Rejections& rejections_;
};

// Empty when there is nothing to report, so a fresh form carries no alert.
std::string summary(const Rejections& rejections) {
    if (rejections.empty()) return {};
    std::string out =
        "<div class=\"summary\" role=\"alert\">\n<h2>The data were not accepted</h2>\n<ul>\n";
    for (const Rejection& r : rejections) {
        // A refusal for "year" is labelled "Date of birth (IST)" and links to "#g-date". A field
        // that is not a column of the form has no label and is shown as plain escaped text without
        // a link, so the href is built from known column names alone.
        const std::string label = column_label(group_of(r.field));
        out +=
            "<li>" +
            (label.empty() ? escape(r.field)
                           : "<a href=\"#g-" + group_of(r.field) + "\">" + escape(label) + "</a>") +
            ": " + escape(r.reason) + "</li>\n";
    }
    return out + "</ul>\n</div>\n";
}

std::string city_list(const Form& form, const cities::CityFile& cities) {
    using cities::city_field;
    namespace city = cities::city;
    std::string out =
        "<label for=\"f-city\">City list</label>\n<select id=\"f-city\" name=\"city\">\n"
        "<option value=\"\">(none: type the place and its coordinates)</option>\n";
    // Compared as text with the code of each record, which is also the option's value, so a choice
    // sent by the page is selected again when the form comes back.
    const std::string chosen = form.value("city");
    for (const auto& [code, r] : cities.records()) {
        const std::string c(city_field(r, city::code));
        std::string name(city_field(r, city::name));
        // Drops the blanks that pad the name. For a name of blanks alone find_last_not_of gives
        // npos, which plus 1 is 0, and the whole name is erased.
        name.erase(name.find_last_not_of(' ') + 1);
        // The data attributes hold three parts with a colon between each, as in "13:05:N", unlike
        // the "13:05N" that from_city puts into the person.
        out += "<option value=\"" + escape(c) + "\"" + (chosen == c ? " selected" : "") +
               " data-place=\"" + escape(name) + "\" data-lat=\"" +
               escape(city_field(r, city::lat_deg)) + ":" + escape(city_field(r, city::lat_min)) +
               ":" + escape(city_field(r, city::lat_hemisphere)) + "\" data-long=\"" +
               escape(city_field(r, city::long_deg)) + ":" + escape(city_field(r, city::long_min)) +
               ":" + escape(city_field(r, city::long_hemisphere)) + "\">" + escape(c) + " " +
               escape(name) + "</option>\n";
    }
    return out + "</select>\n";
}

// Serves both coordinates: the prefix "lat" gives the fields lat_deg, lat_min and lat_hem, and the
// column ties all three to one refusal. h1 is listed first and so is the default hemisphere.
std::string position(const Form& f, const char* column, const char* prefix, const char* legend,
                     std::pair<const char*, const char*> h1,
                     std::pair<const char*, const char*> h2) {
    const std::string p = prefix;
    // Named strings, because input() and select() take char pointers that must stay valid during
    // the calls.
    const std::string deg = p + "_deg", min = p + "_min", hem = p + "_hem";
    // Long enough for decimal degrees such as 13.08, which are typed with the minutes left empty.
    const char* size = "inputmode=\"decimal\" size=\"6\" maxlength=\"20\"";
    return "<fieldset id=\"g-" + std::string(column) + "\"><legend>" + legend + "</legend>\n" +
           f.input(deg.c_str(), "degrees", column, size) +
           f.input(min.c_str(), "minutes", column,
                   "inputmode=\"numeric\" size=\"3\" maxlength=\"2\"") +
           f.select(hem.c_str(), "hemisphere", column, {h1, h2}) + f.errors(column) +
           "</fieldset>\n";
}

std::string date_and_time(const Form& f) {
    const char* two = "inputmode=\"numeric\" size=\"3\" maxlength=\"2\"";
    // Anything but "nazhi" checks the IST button, the same test person_from_form makes, so the
    // page shows the kind that was used.
    const bool nazhi = f.value("time_kind") == "nazhi";
    // Both pairs of time fields are on the page whichever kind is chosen, and the numbers of the
    // other pair are kept when the form is shown again. A refused time marks all four.
    return "<fieldset id=\"g-date\"><legend>Date of birth (IST)</legend>\n" +
           f.input("day", "day", "date", two) + f.input("month", "month", "date", two) +
           f.input("year", "year", "date", "inputmode=\"numeric\" size=\"5\" maxlength=\"4\"") +
           f.errors("date") +
           "</fieldset>\n<fieldset id=\"g-time\"><legend>Time of birth</legend>\n" +
           "<input type=\"radio\" id=\"f-kind-ist\" name=\"time_kind\" value=\"ist\"" +
           (nazhi ? "" : " checked") + "><label for=\"f-kind-ist\">Indian Standard Time</label>\n" +
           f.input("hour", "hour", "time", two) + f.input("minute", "minute", "time", two) +
           "<br><input type=\"radio\" id=\"f-kind-nazhi\" name=\"time_kind\" value=\"nazhi\"" +
           (nazhi ? " checked" : "") +
           "><label for=\"f-kind-nazhi\">nazhi and vinadi after sunrise</label>\n" +
           f.input("nazhi", "nazhi", "time", two) + f.input("vinadi", "vinadi", "time", two) +
           f.errors("time") + "</fieldset>\n";
}

std::string sheets(const Form& f) {
    // A browser sends a checkbox only when it is checked, so a missing value means the outer
    // planets are off.
    const bool outer = f.value("outer") == "1";
    return "<fieldset id=\"g-options\"><legend>Sheets</legend>\n" +
           f.select("layout", "Layout", "options",
                    {{"0", "80 columns: the first sheet"},
                     {"1", "132 columns: with the yoga, the houses and the BHAVA chart"},
                     {"3", "132 columns and the second sheet"}}) +
           "<input type=\"checkbox\" id=\"f-outer\" name=\"outer\" value=\"1\"" +
           (outer ? " checked" : "") +
           "><label for=\"f-outer\">Uranus, Neptune and Pluto</label>\n" +
           f.select("ayanamsa", "Ayanamsa", "options",
                    {{"0", "precessional formula"}, {"1", "linear formula"}}) +
           f.errors("options") + "</fieldset>\n";
}

}  // namespace

// An empty result means the name is no column of the form; summary() relies on it to decide
// whether to link.
std::string column_label(const std::string& column) {
    for (const Group& g : kGroups) {
        if (column == g.column) return g.label;
    }
    return {};
}

std::string form_page(const FormValues& values, const Rejections& rejections,
                      const cities::CityFile& cities) {
    const Form f(values, rejections);
    // The form is sent by GET, so its fields arrive as the query that parse_query reads. The
    // maxlength values bind the browser alone, and the limits of check_person still apply to a
    // query typed by hand. They agree: 24 UTF-16 units of a name take at most 72 bytes in UTF-8,
    // below kTextLimit of 96. The script comes after the form, so the controls exist when it runs.
    std::string body =
        "<main>\n<h1>Horoscope data entry</h1>\n" + summary(rejections) +
        "<form method=\"get\" action=\"/horoscope\">\n<fieldset "
        "id=\"g-name\"><legend>Person</legend>\n" +
        f.input("name", "Name", "name", "size=\"30\" maxlength=\"24\" autocomplete=\"off\"") +
        f.errors("name") +
        "</fieldset>\n<fieldset id=\"g-place\"><legend>Place of birth</legend>\n" +
        city_list(f, cities) + f.input("place", "Place", "place", "size=\"20\" maxlength=\"16\"") +
        f.errors("place") + "</fieldset>\n" +
        position(f, "latitude", "lat", "Latitude", {"N", "N (north)"}, {"S", "S (south)"}) +
        position(f, "longitude", "long", "Longitude", {"E", "E (east)"}, {"W", "W (west)"}) +
        date_and_time(f) + sheets(f) +
        "<p><button type=\"submit\">Draw up the horoscope</button></p>\n</form>\n</main>\n"
        "<script src=\"/form.js\"></script>\n";
    return page("Horoscope data entry", body);
}

}  // namespace web
