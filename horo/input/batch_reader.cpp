/*
 * Reads a batch of people from CSV: the constructor reads the header and maps the known columns to
 * their places, and next() then turns one record at a time into typed data with its own errors and
 * warnings. position_ links the two steps. A single header error makes next() return false from
 * the start, so a caller must look at header_errors() to tell a bad header from an input without
 * records. A record with the right number of fields passes the field parsers first and the range
 * checks of check_birth_data after them.
 */
#include "horo/input/batch_reader.h"

#include <algorithm>
#include <string>

#include "horo/input/batch_fields.h"
#include "horo/input/check_birth_data.h"

namespace horo::input {

namespace {

struct ColumnName {
    const char* name;
    bool required;
};
// In the order of BatchReader::Column.
constexpr ColumnName kColumnNames[] = {
    {"name", true},     {"place", false},    {"date", true},     {"time", true},
    {"latitude", true}, {"longitude", true}, {"options", false},
};
// A column added to the enum needs its row in the table, at the same index; this catches a wrong
// count but not a wrong order.
static_assert(std::size(kColumnNames) == BatchReader::kColumns);

constexpr const char* kColumnList = "name, place, date, time, latitude, longitude, options";

std::string folded(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    std::string out(s.substr(first, s.find_last_not_of(" \t") - first + 1));
    for (char& c : out)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

}  // namespace

BatchReader::BatchReader(std::istream& in, YearSpan years) : csv_(in), years_(years) {
    // Must come before read_header, which takes an index of 0 or more to mean that the column was
    // already named; the member's initial zeros would count as such.
    position_.fill(-1);
    read_header();
}

void BatchReader::read_header() {
    CsvRecord header;
    if (!csv_.next(header)) {
        header_errors_.push_back({"header", "",
                                  std::string("the input is empty: its first line "
                                              "names the columns (") +
                                      kColumnList + ")"});
        return;
    }
    if (!header.error.empty()) header_errors_.push_back({"header", "", header.error});
    width_ = header.fields.size();
    // An empty name is unknown as well, so a trailing comma in the header is an error.
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string name = folded(header.fields[i]);
        const auto* known = std::find_if(std::begin(kColumnNames), std::end(kColumnNames),
                                         [&](const ColumnName& c) { return name == c.name; });
        if (known == std::end(kColumnNames)) {
            header_errors_.push_back({"header", header.fields[i],
                                      quoted(header.fields[i]) +
                                          " is not a column (the columns are " + kColumnList +
                                          ")"});
            continue;
        }
        int& at = position_[static_cast<std::size_t>(known - std::begin(kColumnNames))];
        if (at >= 0) {
            header_errors_.push_back(
                {"header", header.fields[i], "\"" + name + "\" is named twice"});
            continue;
        }
        at = static_cast<int>(i);
    }
    for (std::size_t c = 0; c < kColumns; ++c)
        if (kColumnNames[c].required && position_[c] < 0)
            header_errors_.push_back({"header", kColumnNames[c].name,
                                      std::string("no \"") + kColumnNames[c].name + "\" column"});
}

bool BatchReader::next(ReadRecord& out) {
    if (!header_errors_.empty()) return false;
    CsvRecord csv;
    if (!csv_.next(csv)) return false;
    out = {};
    out.line = csv.line;
    if (!csv.error.empty()) {
        out.errors.push_back({"record", "", csv.error});
    } else if (csv.fields.size() != width_) {
        out.errors.push_back({"record", "",
                              std::to_string(csv.fields.size()) + " fields where the header has " +
                                  std::to_string(width_)});
    } else {
        parse_fields(csv, out);
    }
    // True means that a record was read, not that it is acceptable: that shows in out.errors.
    return true;
}

void BatchReader::parse_fields(const CsvRecord& csv, ReadRecord& out) {
    // A column that the header leaves out reads as empty text, which gives a blank place and
    // options 000. The index needs no bounds check, since next() passes on only records with as
    // many fields as the header.
    const auto value = [&](Column c) -> std::string_view {
        return position_[c] < 0 ? std::string_view{}
                                : csv.fields[static_cast<std::size_t>(position_[c])];
    };
    const auto field = [](Column c) { return kColumnNames[c].name; };
    BirthRecord& b = out.birth;
    std::vector<std::string> failed;  // the columns that did not parse
    const auto keep = [&](Column c, MaybeIssue issue) {
        if (!issue) return;
        out.errors.push_back(std::move(*issue));
        failed.push_back(field(c));
    };
    keep(kName, parse_text(field(kName), value(kName), kNameBytes, b.name, out.warnings));
    keep(kPlace, parse_text(field(kPlace), value(kPlace), kPlaceBytes, b.place, out.warnings));
    for (Column c : {kDate, kTime, kLatitude, kLongitude, kOptions}) {
        // Name and place need no such step, as parse_text makes the check itself. A column refused
        // here is not parsed, so it gets one error from this loop.
        if (MaybeIssue bad = check_utf8(field(c), value(c))) {
            keep(c, std::move(bad));
            continue;
        }
        switch (c) {
            case kDate:
                keep(c, parse_date(field(c), value(c), b.typed));
                break;
            case kTime:
                keep(c, parse_time(field(c), value(c), b.typed));
                break;
            case kLatitude:
                keep(c, parse_position(field(c), value(c), 'N', b.typed.lat_degrees,
                                       b.typed.lat_minutes));
                break;
            case kLongitude:
                keep(c, parse_position(field(c), value(c), 'E', b.typed.long_degrees,
                                       b.typed.long_minutes));
                break;
            default:
                keep(c, parse_options(field(c), value(c), b.options));
                break;
        }
    }
    // The dialogue's checks, except of the fields that did not parse ("year" is the date's).
    for (FieldIssue& issue : check_birth_data(b.typed, years_)) {
        const std::string from = issue.field == "year" ? "date" : issue.field;
        if (std::find(failed.begin(), failed.end(), from) == failed.end())
            out.errors.push_back(std::move(issue));
    }
}

}  // namespace horo::input
