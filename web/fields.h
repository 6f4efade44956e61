// The web program's own check of every field before it is used: the column is one of the
// batch's, the value is short, valid UTF-8 without control characters, and has the form the
// column takes. The dialogue's range checks ("31 is not a day of February 1990") are horo's
// and come back from the service as rejections.
#pragma once

#include <string>
#include <string_view>

#include "web/service.h"

namespace web {

// The batch columns, in the order of the CSV written to horo.
inline constexpr const char* kColumns[] = {"name",     "place",     "date",   "time",
                                           "latitude", "longitude", "options"};
inline constexpr std::size_t kTextLimit = 96;   // bytes of a name or a place
inline constexpr std::size_t kValueLimit = 32;  // bytes of any other field

bool is_column(std::string_view key);

// Every problem of the person, one rejection a field (empty: fit to hand to horo).
Rejections check_person(const Person& person);

// The person of POST /api/horoscope: a JSON object of the columns, each value text or, for
// latitude, longitude and options, a number. What cannot be taken is in the rejections.
Person person_from_json(const std::string& body, Rejections& rejections);

// Whether the text is valid UTF-8 without control characters (C0, DEL, C1).
bool is_clean_text(std::string_view s);

}  // namespace web
