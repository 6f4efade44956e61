// Which city file birthform reads, the first of:
//   1. the file named by the environment variable BIRTHFORM_CITIES, when it is set;
//   2. OUTFLE in the current directory, when there is one;
//   3. share/horosuite/OUTFLE of the installation the program runs from: the directory of
//      the running program, then ../share/horosuite/OUTFLE (/usr/bin/birthform reads
//      /usr/share/horosuite/OUTFLE), so that an installation under any prefix, or a
//      package unpacked anywhere, finds its own copy.
#pragma once

#include <filesystem>
#include <string>

namespace birthform {

inline constexpr const char* kCityFileVariable = "BIRTHFORM_CITIES";
inline constexpr const char* kCityFileName = "OUTFLE";

struct CityFileChoice {
    std::filesystem::path path;  // empty when there is none
    std::string how;             // how it was chosen, for messages ("named by BIRTHFORM_CITIES")
    std::string fault;           // when there is none: why, and what to do
};

// `variable`: the value of BIRTHFORM_CITIES (null or empty when unset); `program`: the
// running program's file (empty when unknown).
CityFileChoice choose_city_file(const char* variable, const std::filesystem::path& program);

// The installed copy for a program file: <program's directory>/../share/horosuite/OUTFLE.
std::filesystem::path installed_city_file(const std::filesystem::path& program);

}  // namespace birthform
