/*
 * Escapes text, wraps a body in the common page frame and cuts the svg element out of a chart
 * document. page escapes the title but inserts the body as it stands, so the caller must have
 * escaped the texts within it. inline_svg does not repair a drawing: a single match with its list
 * gives nullopt for the whole of it.
 */
#include "web/html.h"

#include <algorithm>
#include <cctype>

namespace web {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // the bytes of UTF-8 text can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// An attribute whose name starts with "on" (onload=, onclick= ...) after a blank.
bool has_event_attribute(const std::string& s) {
    for (std::size_t i = s.find("on"); i != std::string::npos; i = s.find("on", i + 1)) {
        if (i == 0 || !std::isspace(static_cast<unsigned char>(s[i - 1]))) continue;
        std::size_t j = i + 2;
        while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j]))) ++j;
        while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        if (j < s.size() && s[j] == '=') return true;
    }
    return false;
}

}  // namespace

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each character of the input is looked at once, so the ampersands written here are not
    // escaped again.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string page(std::string_view title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           escape(title) +
           "</title>\n<link rel=\"stylesheet\" href=\"/style.css\">\n</head>\n<body>\n" + body +
           "</body>\n</html>\n";
}

std::optional<std::string> inline_svg(std::string_view svg) {
    const std::size_t start = svg.find("<svg");
    const std::size_t end = svg.rfind("</svg>");
    if (start == std::string_view::npos || end == std::string_view::npos || end < start)
        return std::nullopt;
    // The 6 is the length of the closing tag, which is kept; whatever follows it is dropped.
    std::string element(svg.substr(start, end + 6 - start));
    // The tests run on a lower-case copy, while the element returned keeps its case, since SVG
    // names such as viewBox depend on it.
    const std::string l = lower(element);
    for (const char* banned : {"<script", "<foreignobject", "<!entity", "<!doctype", "javascript:",
                               "href=\"http", "href='http", "<iframe", "<use", "<image", "<a "}) {
        if (l.find(banned) != std::string::npos) return std::nullopt;
    }
    if (has_event_attribute(l)) return std::nullopt;
    // Nothing before <svg but the XML declaration and blanks.
    const std::string_view before = svg.substr(0, start);
    if (before.find('<') != std::string_view::npos && before.find("<?xml") != 0)
        return std::nullopt;
    return element;
}

}  // namespace web
