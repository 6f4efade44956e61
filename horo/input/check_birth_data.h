// The dialogue's checks of typed birth data, each rejection in words.
#pragma once

#include <vector>

#include "horo/core/core.h"
#include "horo/input/birth_record.h"
#include "horo/input/year_span.h"

namespace horo::input {

// Every check the dialogue makes of the typed data (birth_data_in_range's eight, in their
// order, and the nazhi count of at most 60), each rule that fails giving one rejection:
//
//   date       13 is not a month (1-12)             year       2010 is outside 1800-2000
//              31 is not a day of February 1990     latitude   95 is beyond 66 degrees
//   time       24 is beyond 23 hours                           60 is beyond 59 minutes
//              -1 is below 0 hours (or nazhi)                  -1 is below 0 minutes
//              61 is beyond 60 nazhi                longitude  180 is beyond 179 degrees,
//              60 is beyond 59 minutes (vinadi)                and its minutes as above
//              form 55 is neither 00 (Indian Standard Time) nor 99 (nazhi)
//
// Empty when the dialogue would accept the data. With the sheet's years (the default) it
// accepts exactly what birth_data_in_range accepts and the dialogue's nazhi check passes.
// The day is checked only against a valid month; the hours' upper bound only for a valid
// form.
std::vector<FieldIssue> check_birth_data(const TypedBirthData& typed, YearSpan years = kSheetYears);

}  // namespace horo::input
