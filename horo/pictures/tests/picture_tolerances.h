// Named tolerances of the picture comparisons (grey levels 0..255 per pixel), each with its
// reason.
#pragma once

namespace tol {

// rsvg-convert (pango, FreeType hinting) and cairo set the same letters at the same places
// with different hinting and antialiasing: the edges of letters differ by a pixel. On the
// fixtures: a mean of 0.15 to 0.7, 0.1 to 0.4 % of the pixels beyond a quarter of the
// scale, a worst 16 x 16 square of 21 to 37. A word missing or moved makes its squares
// differ by 80 and more.
inline constexpr double kRendererMeanLevel = 2;
inline constexpr double kRendererFarFraction = 0.01;
inline constexpr double kRendererWorstTile = 60;

// A picture against its approved file. Made by the same code they are identical where they
// were approved; another version of FreeType, cairo or poppler may hint and antialias the
// edges otherwise, by as much as two renderers do (above).
inline constexpr double kApprovedMeanLevel = kRendererMeanLevel;
inline constexpr double kApprovedFarFraction = kRendererFarFraction;
inline constexpr double kApprovedWorstTile = kRendererWorstTile;

}  // namespace tol
