// HTML made by horo-web: every text from outside (the request, the city file, horo's output)
// goes through escape; the charts' SVG is inlined only when it holds nothing active.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {

// Text for element content and quoted attribute values: & < > " ' escaped.
std::string escape(std::string_view text);

// The whole page: doctype, head with the title and the style sheet, the body given.
std::string page(std::string_view title, const std::string& body);

// The <svg> element of an SVG document, fit to be placed in a page: the XML declaration
// dropped; nothing when it is not an <svg> or holds a script, an event attribute, a
// foreignObject, an entity, a link of javascript: or an external reference.
std::optional<std::string> inline_svg(std::string_view svg);

}  // namespace web
