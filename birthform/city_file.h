// The city file OUTFLE, read by the suite's parser (common/city_file.h), under the names the
// form has always used.
#pragma once

#include "common/city_file.h"

namespace birthform {

using cities::city_field;
using cities::CityFile;
using cities::kCityRecordLength;
using suite::Span;
namespace city = cities::city;

}  // namespace birthform
