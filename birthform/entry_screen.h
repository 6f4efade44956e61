// The birth-data entry screen: the city list, the city code, the entry form, the checking
// passes, the GMT fields and the review form, on the 25 x 80 screen.
#pragma once

#include "birthform/birth_record.h"
#include "birthform/city_file.h"
#include "platform/screen/cells.h"
#include "platform/screen/form.h"

namespace birthform {

// From the city list to the review form, with the record filled in and checked; the
// review form is left on the screen. Throws platform::screen::Abandoned when the operator gives up.
void enter_birth_data(platform::screen::Console& console, platform::screen::CellBuffer& screen,
                      const CityFile& cities, BirthRecord& record);

// The two columns of the city list: the first 24 cities in key order at column 43 (each
// behind a "!"), the next 24 at column 62, one a line from line 1.
void show_city_list(platform::screen::CellBuffer& screen, const CityFile& cities);

// The entry form over what is on the screen, or the review form on a cleared screen.
void show_entry_form(platform::screen::CellBuffer& screen, BirthRecord& record);
void show_review_form(platform::screen::CellBuffer& screen, BirthRecord& record);

// One checking pass: a hemisphere in small letters is taken as its capital, and each entry
// out of range is asked again, with its message on the error line (none for the type).
// Returns the number of entries rejected.
int checking_pass(platform::screen::Console& console, platform::screen::CellBuffer& screen,
                  BirthRecord& record);

// The GMT fields from the IST fields.
void fill_gmt(BirthRecord& record);

}  // namespace birthform
