// The pictures of a run: the PDF document of every person's sheets (--pdf), and each drawn
// chart as SVG (--svg) and PNG (--png). The printer's bytes are copied as they are printed
// (the printer file itself is untouched), cut at the sheets' starts; the charts come from
// the chart value, drawn over the rectangles of their text charts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "horo/drawn/picture_options.h"
#include "horo/run_horoscopes.h"

namespace horo {

// Runs `run` with a listener that makes the pictures the options ask for (none: with
// nullptr), then completes them. Returns run's status, or kExitPictures (with a message
// on standard error) when a picture could not be made or written; the PDF is written
// whole or not at all, and not at all when run fails.
inline constexpr int kExitPictures = 2;
int run_with_pictures(const PictureOptions& options,
                      const std::function<int(SheetListener*)>& run);

}  // namespace horo
