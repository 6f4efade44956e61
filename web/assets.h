// The program's own files, kept in the binary: the only files horo-web serves.
#pragma once

#include <string_view>

namespace web {

struct Asset {
    std::string_view path;  // "/style.css"
    std::string_view content_type;
    std::string_view body;
};

// The asset of a path, or null.
const Asset* find_asset(std::string_view path);

}  // namespace web
