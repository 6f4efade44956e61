// The command-line options of the pictures: --pdf FILE, --svg DIR, --png DIR and
// --paper a4|letter (each also as --option=VALUE).
#pragma once

#include <string>

#include "horo/pictures/pdf_sheets.h"

namespace horo {

struct PictureOptions {
    std::string pdf;      // the PDF document of the run; empty for none
    std::string svg_dir;  // DIR/NNNN-rasi.svg ...; empty for none
    std::string png_dir;  // DIR/NNNN-rasi.png ...; empty for none
    pictures::Paper paper = pictures::Paper::a4;
    bool any() const { return !pdf.empty() || !svg_dir.empty() || !png_dir.empty(); }
};

// Takes the picture options out of argv (argc and argv then hold the rest, in order);
// false and a message naming the option on a missing or empty value, a paper that is
// neither a4 nor letter, or an option given twice.
bool take_picture_options(int& argc, char** argv, PictureOptions& options, std::string& error);

}  // namespace horo
