// prn_pictures, the real program: a printer file with three persons to a PDF, SVG and PNG
// files named by person and chart in directories it makes; its exit statuses.
#include <gtest/gtest.h>

#include "pictures_test_support.h"
#include "tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Bare file names, sorted because directory order is unspecified, so a whole listing can be
// compared with an expected one.
std::vector<std::string> files_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PrnPictures, ThreePersonsToAPdfAndTheirChartsToPictures) {
    suite_test::TempDir dir("prn-pictures");
    const fs::path prn = pictures_test::horo_tests_dir() / "sheet1" / "approved" / "example_three_people.prn";
    // Neither "new" nor "new/svg" exists yet, so the program has to make the parent directory as
    // well.
    const fs::path pdf = dir.path() / "run.pdf", svg = dir.path() / "new" / "svg", png = dir.path() / "png";
    const auto ran = pictures_test::run({PRN_PICTURES, "--paper", "letter", "--pdf", pdf.string(), "--svg",
                                         svg.string(), "--png", png.string(), prn.string()});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    // The first person has the 80-column sheet, the others the 132-column one.
    const std::vector<std::string> charts = {"0001-navamsa", "0001-rasi", "0002-bhava", "0002-navamsa",
                                             "0002-rasi",    "0003-bhava", "0003-navamsa", "0003-rasi"};
    std::vector<std::string> svgs, pngs;
    for (const auto& c : charts) svgs.push_back(c + ".svg"), pngs.push_back(c + ".png");
    EXPECT_EQ(files_in(svg), svgs);
    EXPECT_EQ(files_in(png), pngs);
    EXPECT_EQ(pictures_test::run({"qpdf", "--check", pdf.string()}).status, 0);
    const auto info = pictures_test::run({"pdfinfo", pdf.string()});
    // The text matches pdfinfo's own column spacing. Three pages means one for each person here.
    EXPECT_NE(info.out.find("Pages:           3"), std::string::npos) << info.out;
    const auto outline = pictures_test::run({"qpdf", "--json", "--json-key=outlines", pdf.string()});
    EXPECT_NE(outline.out.find("HOROSCOPE OF MOHAN DAS"), std::string::npos) << "a bookmark a person";
}

// Status 2 is expected when the arguments themselves are wrong, and 1 when they are well formed
// but a file or directory cannot be read, written or made.
TEST(PrnPictures, ExitStatuses) {
    suite_test::TempDir dir("prn-pictures");
    const std::string prn = (pictures_test::horo_tests_dir() / "sheet1" / "approved" / "moon_zero_80.prn").string();
    const std::string pdf = (dir.path() / "x.pdf").string();
    // Each row holds the arguments after the program's name. The svg row passes the printer file
    // as the output directory too, so a plain file stands where the directory should go.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
    } rows[] = {
        {"no output asked for", {prn}, 2},
        {"no printer file", {"--pdf", pdf}, 2},
        {"a paper not known", {"--paper", "a3", "--pdf", pdf, prn}, 2},
        {"an option not known", {"--pfd", pdf, prn}, 2},
        {"a printer file that cannot be read", {"--pdf", pdf, (dir.path() / "none.prn").string()}, 1},
        {"a PDF that cannot be written", {"--pdf", (dir.path() / "no" / "x.pdf").string(), prn}, 1},
        {"a picture directory that is a file", {"--svg", prn, prn}, 1},
    };
    for (const auto& r : rows) {
        // Names the row in the message of a failing expectation, since all rows share the same
        // lines.
        SCOPED_TRACE(r.name);
        std::vector<std::string> argv{PRN_PICTURES};
        argv.insert(argv.end(), r.args.begin(), r.args.end());
        const auto ran = pictures_test::run(argv);
        EXPECT_EQ(ran.status, r.status);
        EXPECT_NE(ran.err, "") << "a message";
        // The rows share one path in one directory, so a PDF left by one row would also fail the
        // rows after it.
        EXPECT_FALSE(fs::exists(pdf)) << "no PDF after a failure";
    }
}

}  // namespace
