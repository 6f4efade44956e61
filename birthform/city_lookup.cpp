/*
 * Tries the environment value, the current directory and the installed copy in turn, returning the
 * first that applies with how it was chosen, or an empty path and a message.
 */
#include "birthform/city_lookup.h"

#include <system_error>

namespace birthform {

namespace fs = std::filesystem;

fs::path installed_city_file(const fs::path& program) {
    if (program.empty()) return {};
    return (program.parent_path() / ".." / "share" / "horosuite" / kCityFileName)
        .lexically_normal();
}

CityFileChoice choose_city_file(const char* variable, const fs::path& program) {
    // A named file is returned without looking for it, so a wrong name does not fall through to
    // the other places.
    if (variable != nullptr && *variable != '\0') {
        return {variable, std::string("named by ") + kCityFileVariable, {}};
    }
    // With ec given, exists reports a failed look-up as false instead of throwing.
    std::error_code ec;
    if (fs::exists(kCityFileName, ec)) return {kCityFileName, "in the current directory", {}};
    const fs::path installed = installed_city_file(program);
    if (!installed.empty() && fs::exists(installed, ec)) {
        return {installed, "installed with the program", {}};
    }
    std::string fault = std::string("no city file: ") + kCityFileVariable +
                        " is not set and there is no " + kCityFileName +
                        " in the current directory";
    if (!installed.empty()) fault += " nor " + installed.string();
    fault += "; set " + std::string(kCityFileVariable) +
             " to the city file (the shipped one is data/OUTFLE) or copy data/OUTFLE here";
    return {{}, {}, fault};
}

}  // namespace birthform
