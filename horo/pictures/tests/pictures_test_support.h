// Helpers of the pictures' tests: the fonts (loaded once per test program), running the
// Debian tools that read the outputs back, files, the south Indian layout written out
// once more from the sign names, and comparing PNG pictures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "horo/pictures/fonts.h"

namespace pictures_test {

// The fonts; the test program fails at the start when they cannot be found.
const horo::pictures::Fonts& fonts();

struct Ran {
    int status = -1;  // exit status, or -1 when the program could not be run or was killed
    std::string out, err;
};
// Runs a program (found on PATH) with the arguments, standard input empty.
Ran run(const std::vector<std::string>& argv);

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

// Source folders.
std::filesystem::path pictures_dir();  // horo/pictures
std::filesystem::path horo_tests_dir();  // horo/tests

// Every approved printer file of the whole-sheet tests.
std::vector<std::filesystem::path> approved_printer_files();

// Sign (1 MESHA .. 12 MEENA) of the box at row and column 0..3, 0 for the open centre.
int sign_in_box(int row, int column);

// Two pictures compared pixel by pixel (grey levels 0..255).
struct PictureDifference {
    bool loaded = false;      // both read as PNG
    bool same_size = false;
    double mean = 0;          // mean absolute difference
    double far_fraction = 0;  // share of pixels differing by more than a quarter of the scale
    double worst_tile = 0;    // mean difference in the worst square of kTile x kTile pixels
    int worst_x = 0, worst_y = 0;  // its top left corner
    // The most ink (dark, 0..1 of the square) one picture has more than the other in any
    // kTile x kTile square: hinting moves ink by a fraction of a pixel, a word missing
    // takes all of its ink away.
    double worst_ink = 0;
    int ink_x = 0, ink_y = 0;
};
inline constexpr int kTile = 16;
PictureDifference compare_pngs(const std::string& png_a, const std::string& png_b);

}  // namespace pictures_test
