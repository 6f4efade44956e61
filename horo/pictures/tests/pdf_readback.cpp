/*
 * Typesets a printer file into PDF bytes held in memory, and reads a PDF on disk back into page
 * sizes and boxed words. The two halves meet in the caller, which writes the bytes to a file and
 * passes its path back in. Reading runs pdftotext, parses the XML it leaves in a temporary
 * directory and walks that tree in document order.
 */
#include "pdf_readback.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "horo/pictures/text_charts.h"
#include "pictures_test_support.h"
#include "tests/temp_dir.h"
#include "text_sheets.h"

namespace pictures_test {

namespace {

// xmlGetProp returns a copy that the caller must free, so the text is moved into a std::string
// first. An absent attribute gives an empty string.
std::string attribute(xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

bool named(xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(n->name)) == name;
}

void walk(xmlNode* node, PdfText& text) {
    for (xmlNode* n = node; n != nullptr; n = n->next) {
        // A page is recorded before its children are visited, so words below the first page get
        // index 1 - 1 = 0.
        if (named(n, "page")) {
            text.pages.push_back({std::stod(attribute(n, "width")), std::stod(attribute(n, "height"))});
        } else if (named(n, "word")) {
            xmlChar* c = xmlNodeGetContent(n);
            text.words.push_back({static_cast<int>(text.pages.size()) - 1, std::stod(attribute(n, "xMin")),
                                  std::stod(attribute(n, "yMin")), std::stod(attribute(n, "xMax")),
                                  std::stod(attribute(n, "yMax")), reinterpret_cast<const char*>(c)});
            xmlFree(c);
            // The word's text is already taken whole, so its children are not walked.
            continue;
        }
        walk(n->children, text);
    }
}

}  // namespace

PdfText pdf_words(const std::string& pdf_path) {
    PdfText text;
    suite_test::TempDir dir("pictures-bbox");
    const std::string out = (dir.path() / "words.html").string();
    const Ran ran = run({"pdftotext", "-bbox", "-enc", "UTF-8", pdf_path, out});
    // pdftotext says "no word list" of a page without words, and nothing else on success.
    std::string complaints;
    for (const std::string& line : split_lines(ran.err))
        if (line != "no word list") complaints += line + "\n";
    if (ran.status != 0 || !complaints.empty()) {
        // The prefix keeps the error non-empty even when pdftotext fails without writing a
        // message.
        text.error = "pdftotext: " + complaints;
        return text;
    }
    const std::string html = read_file(out);
    xmlDoc* doc = xmlReadMemory(html.data(), static_cast<int>(html.size()), "words.html", nullptr, XML_PARSE_NONET);
    if (doc == nullptr) {
        text.error = "the output of pdftotext -bbox is not XML";
        return text;
    }
    walk(xmlDocGetRootElement(doc), text);
    xmlFreeDoc(doc);
    return text;
}

Typeset typeset_printer_file(const std::string& bytes, const horo::pictures::SheetOptions& options) {
    using namespace horo::pictures;
    Typeset t;
    auto doc = PdfSheets::create_in_memory(&t.pdf, options, fonts());
    for (const PrintedPerson& person : split_printer_file(bytes)) {
        std::vector<PrinterSheet> sheets;
        for (std::string_view s : person.sheets) sheets.push_back({s, read_text_charts(s), {}});
        t.persons.push_back(doc->add_person(sheets, person.heading));
    }
    std::string error;
    // Callers see a failed document as an empty pdf string; the error text is not passed on.
    if (!doc->finish(error)) t.pdf.clear();
    return t;
}

}  // namespace pictures_test
