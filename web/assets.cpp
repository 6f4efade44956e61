/*
 * Holds a style sheet and a form script as constant text inside the program and finds them by
 * path. Each text is the body of one row in kAssets, and find_asset hands out a pointer to the
 * matching row. The data is constexpr, so a lookup reads no disk, allocates nothing and needs no
 * setup or lock. The script relies on the page's markup: data-lat and data-long must each hold
 * three parts separated by colons.
 */
#include "web/assets.h"

namespace web {

namespace {

// The css delimiter lets quotes and parentheses stand unescaped in the sheet; only a closing
// parenthesis followed by css and a quote ends the string.
constexpr std::string_view kStyle =
    R"css(body { font-family: sans-serif; margin: 1em auto; max-width: 60em; padding: 0 1em;
       color: #000; background: #fff; line-height: 1.4; }
fieldset { margin: 0 0 1em; border: 1px solid #888; }
legend { font-weight: bold; }
label { margin: 0 0.3em 0 0.8em; }
input, select, button { font: inherit; }
input:focus, select:focus, button:focus, a:focus { outline: 3px solid #1a5fb4; outline-offset: 1px; }
.error { color: #a00; font-weight: bold; margin: 0.3em 0 0; }
[aria-invalid="true"] { border: 2px solid #a00; }
.summary { border: 2px solid #a00; padding: 0 1em; margin-bottom: 1em; }
table { border-collapse: collapse; margin: 0 0 1em; }
th, td { border: 1px solid #888; padding: 0.15em 0.5em; text-align: left; vertical-align: top; }
caption { font-weight: bold; text-align: left; }
figure.chart { display: inline-block; margin: 0 1em 1em 0; }
figure.chart svg { width: 320px; height: auto; max-width: 100%; }
figcaption { text-align: center; text-transform: uppercase; }
)css";

// Fills the place and the coordinates from the city picked; without it the server does.
constexpr std::string_view kFormScript = R"js('use strict';
(function () {
  var city = document.getElementById('f-city');
  if (!city) return;
  function set(id, value) { var e = document.getElementById(id); if (e) e.value = value; }
  city.addEventListener('change', function () {
    var o = city.options[city.selectedIndex];
    if (!o || !o.value) return;
    var lat = o.getAttribute('data-lat').split(':');
    var lon = o.getAttribute('data-long').split(':');
    set('f-place', o.getAttribute('data-place'));
    set('f-lat_deg', lat[0]); set('f-lat_min', lat[1]); set('f-lat_hem', lat[2]);
    set('f-long_deg', lon[0]); set('f-long_min', lon[1]); set('f-long_hem', lon[2]);
  });
})();
)js";

constexpr Asset kAssets[] = {
    {"/style.css", "text/css; charset=utf-8", kStyle},
    {"/form.js", "text/javascript; charset=utf-8", kFormScript},
};

}  // namespace

// The match is exact and case-sensitive, so "/style.css?v=1" finds nothing. The pointer refers to
// static storage: it stays valid for the program's life and must not be freed.
const Asset* find_asset(std::string_view path) {
    for (const Asset& a : kAssets) {
        if (a.path == path) return &a;
    }
    return nullptr;
}

}  // namespace web
