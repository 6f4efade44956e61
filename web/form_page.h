// The birth-data form (GET /): the fields of the entry form, the city list as a pick list,
// and each refusal in words beside the field it concerns. Works without JavaScript (a city
// picked fills the place and the coordinates left empty on the server); form.js fills them
// in the page as the city is picked.
#pragma once

#include <string>

#include "common/city_file.h"
#include "web/form_input.h"
#include "web/service.h"

namespace web {

std::string form_page(const FormValues& values, const Rejections& rejections,
                      const cities::CityFile& cities);

// The heading of a column's group on the form, for messages: "Date of birth (IST)".
std::string column_label(const std::string& column);

}  // namespace web
