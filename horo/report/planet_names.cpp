// planet_names: the 14 body names as the program stores them, made once.
#include "horo/report/report.h"

namespace horo {

const Table<TextCell, 14>& planet_names() {
    static const Table<TextCell, 14> names = stored_planet_names();
    return names;
}

}  // namespace horo
