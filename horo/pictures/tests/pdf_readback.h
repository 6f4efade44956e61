// A PDF document read back by poppler's pdftotext -bbox: every word with its box, page
// by page; and the document typeset from a printer file as prn_pictures does it.
#pragma once

#include <string>
#include <vector>

#include "horo/pictures/pdf_sheets.h"

namespace pictures_test {

struct PdfWord {
    int page = 0;  // from 0
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;
};

struct PdfPage {
    double width = 0, height = 0;
};

struct PdfText {
    std::string error;  // empty when pdftotext read the document
    std::vector<PdfPage> pages;
    std::vector<PdfWord> words;
};

PdfText pdf_words(const std::string& pdf_path);

// A printer file's persons typeset with the charts read off their text, in memory.
struct Typeset {
    std::string pdf;
    std::vector<horo::pictures::PersonPages> persons;
};
Typeset typeset_printer_file(const std::string& bytes, const horo::pictures::SheetOptions& options);

}  // namespace pictures_test
