// The result page (GET /horoscope): the header of the sheet, the charts as inline SVG, the
// longitudes table, the dasa table, and links to the same person's printer file, PDF and
// JSON (each the same query on another path, so the page and its files can be bookmarked).
#pragma once

#include <string>

#include "web/service.h"

namespace web {

// query: the request's query string as received (already encoded).
std::string result_page(const Outputs& outputs, const Person& person, const std::string& query);

}  // namespace web
