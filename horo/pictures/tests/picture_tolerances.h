// Named tolerances of the picture comparisons (grey levels 0..255 per pixel, squares of
// 16 x 16 pixels), each with its reason.
#pragma once

namespace tol {

// rsvg-convert (pango, FreeType hinting) and cairo set the same letters at the same places
// with different hinting and antialiasing: the edges of letters differ by a pixel, and
// rsvg's strokes are a little lighter. On the fixtures: a mean of 0.15 to 0.7, 0.1 to
// 0.4 % of the pixels beyond a quarter of the scale, a worst square of 21 to 37 in mean
// difference and 0.04 to 0.048 in ink. One name left out of a chart takes 0.22 of its
// square's ink away (0.14 on a page at 100 dots an inch), a position 0.28 (0.105).
inline constexpr double kRendererMeanLevel = 2;
inline constexpr double kRendererFarFraction = 0.01;
inline constexpr double kRendererWorstTile = 60;
inline constexpr double kRendererWorstInk = 0.075;

// A picture against its approved file. Made by the same code they are identical where they
// were approved; another version of FreeType, cairo or poppler may hint and antialias the
// edges otherwise, by as much as two renderers do (above) and no more.
inline constexpr double kApprovedMeanLevel = kRendererMeanLevel;
inline constexpr double kApprovedFarFraction = kRendererFarFraction;
inline constexpr double kApprovedWorstTile = kRendererWorstTile;
inline constexpr double kApprovedWorstInk = kRendererWorstInk;

}  // namespace tol
