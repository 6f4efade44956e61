// SheetPictures: the listener of the run that makes the pictures.
//
// The printer's bytes are copied (fmtio::copy_output) and cut where the run says a sheet
// starts. A printed line ends with its line feed only when the next record is printed, so
// a sheet's bytes after the first of the run begin with the line feed of the line before:
// it is dropped. Bytes printed outside any sheet (a DATA ERRORS report) make a person of
// their own in the PDF, as the printer printed them.
#include "horo/drawn/sheet_pictures.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "fmtio/fmtio.h"
#include "horo/drawn/chart_pictures.h"
#include "horo/pictures/fonts.h"
#include "horo/pictures/output_file.h"

namespace horo {

namespace {

namespace pic = horo::pictures;

constexpr const char* kChartFiles[] = {"", "rasi", "navamsa", "bhava"};

// "HOROSCOPE OF <name>", the name's bytes read as the PDF prints them (code page 437).
std::string bookmark_of(const Chart& chart) {
    std::string name;
    for (int i = 1; i <= 6; ++i) name += chart.birth.native_name[i].view();
    name.erase(name.find_last_not_of(' ') + 1);
    std::string out = "HOROSCOPE OF ";
    for (unsigned char c : name) pic::append_utf8(out, pic::cp437_to_unicode(c));
    return out;
}

// The line of the first byte printed at or after `at`, lines counted from the sheet's start.
int line_at(std::string_view sheet, std::size_t at) {
    while (at < sheet.size() && (sheet[at] == '\n' || sheet[at] == '\f')) ++at;
    return static_cast<int>(std::count(sheet.begin(), sheet.begin() + static_cast<long>(at), '\n'));
}

class SheetPictures final : public SheetListener {
public:
    SheetPictures(const PictureOptions& options, std::unique_ptr<pic::Fonts> fonts)
        : options_(options), fonts_(std::move(fonts)) {}

    bool open(std::string& error);
    bool finish(std::string& error);

    void run_starts(int printer_unit) override {
        unit_ = printer_unit;
        fmtio::copy_output(unit_, &copy_);
    }
    void sheet_starts() override {
        const std::size_t at = mark();
        if (sheets_.empty()) add_stray(at);
        sheets_.push_back(at);
    }
    void charts_start() override { charts_at_ = mark(); }
    void person_printed(const Chart& chart) override;
    void run_ends() override {
        add_stray(mark());
        fmtio::copy_output(unit_, nullptr);
    }

private:
    std::size_t mark() {
        fmtio::update_output_copy(unit_);
        return copy_.size();
    }
    // The bytes [from, to) of the copy, without the line feed of the line before.
    std::string_view bytes(std::size_t from, std::size_t to) const {
        std::string_view b(copy_.data() + from, to - from);
        if (erased_ + from > 0 && !b.empty() && b.front() == '\n') b.remove_prefix(1);
        return b;
    }
    void add_stray(std::size_t to);
    void write_pictures(const std::vector<pic::ChartOverlay>& charts);
    void write_picture(const std::string& dir, const std::string& name, const std::string& bytes);
    void forget(std::size_t to) {  // the bytes before `to` are done with
        copy_.erase(0, to);
        erased_ += to;
        done_ = 0;
    }

    PictureOptions options_;
    std::unique_ptr<pic::Fonts> fonts_;
    std::unique_ptr<pic::PdfSheets> pdf_;
    int unit_ = 0;
    std::string copy_;             // the printer's bytes since the end of the last person
    std::size_t erased_ = 0;       // bytes of the run before copy_
    std::size_t done_ = 0;         // bytes of copy_ already given to the PDF
    std::vector<std::size_t> sheets_;  // starts of this person's sheets in copy_
    std::size_t charts_at_ = 0;
    int person_ = 0;
    std::string failure_;          // the first picture that could not be made
};

bool SheetPictures::open(std::string& error) {
    for (const std::string* dir : {&options_.svg_dir, &options_.png_dir}) {
        if (dir->empty()) continue;
        if (int e = pic::make_directories(*dir)) {
            error = "cannot make the directory " + *dir + ": " + std::strerror(e);
            return false;
        }
    }
    if (!options_.pdf.empty()) {
        pdf_ = pic::PdfSheets::create(options_.pdf, {options_.paper, 72}, *fonts_, error);
        if (!pdf_) return false;
    }
    return true;
}

void SheetPictures::add_stray(std::size_t to) {
    const std::string_view stray = bytes(done_, to);
    if (pdf_ && stray.find_first_not_of(" \n") != std::string_view::npos) {
        const pic::PrinterSheet sheet{stray, {}, pic::SheetWidth::automatic};
        pdf_->add_person({&sheet, 1});
    }
    done_ = to;
}

void SheetPictures::person_printed(const Chart& chart) {
    const std::size_t end = mark();
    ++person_;
    const std::string_view first = bytes(sheets_[0], sheets_.size() > 1 ? sheets_[1] : end);
    const auto first_at = static_cast<std::size_t>(first.data() - copy_.data());
    const std::size_t charts_in_first = charts_at_ - first_at;
    std::vector<pic::PrinterSheet> sheets;
    sheets.push_back({first, chart_overlays(chart, line_at(first, charts_in_first)),
                      printed_chart_count(chart) == 3 ? pic::SheetWidth::columns132
                                                      : pic::SheetWidth::columns80});
    for (std::size_t k = 1; k < sheets_.size(); ++k)
        sheets.push_back({bytes(sheets_[k], k + 1 < sheets_.size() ? sheets_[k + 1] : end), {},
                          pic::SheetWidth::automatic});
    if (pdf_) {
        const pic::PersonPages pages = pdf_->add_person(sheets, bookmark_of(chart));
        for (const std::string& w : pages.warnings) std::fprintf(stderr, "horo: --pdf: %s\n", w.c_str());
    }
    write_pictures(sheets[0].charts);
    sheets_.clear();
    forget(end);
}

void SheetPictures::write_pictures(const std::vector<pic::ChartOverlay>& charts) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d-", person_);
    for (std::size_t k = 0; k < charts.size(); ++k) {
        const std::string name = number + std::string(kChartFiles[k + 1]);
        if (!options_.svg_dir.empty())
            write_picture(options_.svg_dir, name + ".svg", pic::square_chart_svg(*fonts_, charts[k].chart));
        if (!options_.png_dir.empty())
            write_picture(options_.png_dir, name + ".png", pic::square_chart_png(*fonts_, charts[k].chart));
    }
}

void SheetPictures::write_picture(const std::string& dir, const std::string& name,
                                  const std::string& bytes) {
    if (!failure_.empty()) return;  // the first failure is reported; the sheets go on
    const std::string path = dir + "/" + name;
    const int e = bytes.empty() ? EIO : pic::write_file_atomically(path, bytes);
    if (e != 0) failure_ = "cannot write " + path + ": " + std::strerror(e);
}

bool SheetPictures::finish(std::string& error) {
    if (pdf_ && !pdf_->finish(error)) return false;
    error = failure_;
    return failure_.empty();
}

}  // namespace

int run_with_pictures(const PictureOptions& options,
                      const std::function<int(SheetListener*)>& run) {
    if (!options.any()) return run(nullptr);
    int status = 0;
    std::string error;
    {
        std::unique_ptr<pic::Fonts> fonts = pic::Fonts::load(error);
        std::unique_ptr<SheetPictures> pictures;
        if (fonts) {
            pictures = std::make_unique<SheetPictures>(options, std::move(fonts));
            if (!pictures->open(error)) pictures.reset();
        }
        if (!pictures) {
            status = kExitPictures;
        } else {
            status = run(pictures.get());
            if (status == 0 && !pictures->finish(error)) status = kExitPictures;
        }
    }
    pic::release_font_caches();
    if (!error.empty() && status == kExitPictures) std::fprintf(stderr, "horo: %s\n", error.c_str());
    return status;
}

}  // namespace horo
