// The birth data of the web form (GET /, GET /horoscope): the form's own fields, as typed,
// and the person they make in the batch columns. A query may also carry the batch columns
// themselves (date, time, latitude, longitude, options): those win over the form's parts.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "common/city_file.h"
#include "web/service.h"

namespace web {

using Query = std::multimap<std::string, std::string>;
// Form field -> value as typed. The fields:
//   name, place, city (a code of the city list)
//   lat_deg, lat_min, lat_hem (N/S), long_deg, long_min, long_hem (E/W)
//   day, month, year, time_kind (ist/nazhi), hour, minute, nazhi, vinadi
//   layout (first option digit), outer (second), ayanamsa (third)
//   and the batch columns date, time, latitude, longitude, options
using FormValues = std::map<std::string, std::string>;

// The pairs of a query string (application/x-www-form-urlencoded: '+' is a blank, %XX a
// byte), in their order.
Query parse_query(std::string_view query);

// The known fields of a query, the first of each; a value longer than the field can hold is
// kept as it is, for the check to refuse.
FormValues form_values(const Query& query);

// The person the form describes. A city fills the place and the coordinates left empty.
// Problems of the form's parts (a day that is not a number) are added to rejections under
// the column they make (date); check_person then adds the rest for the other columns.
Person person_from_form(const FormValues& form, const cities::CityFile& cities,
                        Rejections& rejections);

// A value percent-encoded for a query string (every byte but letters, digits and -_.~).
std::string url_encode(const std::string& s);

}  // namespace web

namespace web {

// The query string of the form's values (known fields only, each percent-encoded): the
// same person on another path (.prn, .pdf, .json) or back on the form.
std::string form_query(const FormValues& form);

}  // namespace web
