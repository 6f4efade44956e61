/*
 * Gives the picture tests one shared set of fonts, a way to run other programs and catch their
 * output, paths to the approved files, and a comparison of two PNG pictures. The fonts live in a
 * single slot that a global googletest environment fills before the tests and empties after them.
 * Pictures are decoded by cairo to grey levels, then measured both as a whole and square by
 * square.
 */
#include "pictures_test_support.h"

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/temp_dir.h"

// POSIX leaves this declaration to the program; run passes it on so that the child has the same
// environment.
extern char** environ;

namespace pictures_test {

namespace {

// A static inside a function is built on first use, so the slot is ready whichever caller comes
// first, and TearDown can empty it through the same reference.
std::unique_ptr<horo::pictures::Fonts>& fonts_slot() {
    static std::unique_ptr<horo::pictures::Fonts> f;
    return f;
}

// Loads the fonts before the first test; frees them and the font caches after the last,
// so that a leak checker sees only what the code under test kept.
class FontsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { fonts(); }
    void TearDown() override {
        // The fonts are freed before the caches. A call of fonts() after this would load them
        // again.
        fonts_slot().reset();
        horo::pictures::release_font_caches();
    }
};

// Registered during static initialization, before the tests are started. googletest owns the
// environment and deletes it, so it is not deleted here.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new FontsEnvironment);

struct Grey {
    int width = 0, height = 0;
    std::vector<unsigned char> level;
};

// Turns PNG bytes into one grey level a pixel, row after row without padding. Returns false, with
// out untouched, when cairo cannot read the bytes.
bool decode(const std::string& png, Grey& out) {
    struct Reader {
        const std::string* bytes;
        std::size_t at;
    } reader{&png, 0};
    auto read = [](void* closure, unsigned char* data, unsigned int n) {
        auto* r = static_cast<Reader*>(closure);
        // cairo asks for an exact number of bytes, so a PNG cut short ends as a read error and
        // never reads past the string.
        if (r->at + n > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes->data() + r->at, n);
        r->at += n;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(read, &reader);
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(s),
                                                          cairo_image_surface_get_height(s));
        cairo_t* cr = cairo_create(rgb);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // White goes under the picture first, so transparent pixels count as white paper; a new
        // RGB24 surface starts out black.
        cairo_paint(cr);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        // cairo asks for a flush before the pixels are read directly, so that pending drawing has
        // reached memory.
        cairo_surface_flush(rgb);
        out.width = cairo_image_surface_get_width(rgb);
        out.height = cairo_image_surface_get_height(rgb);
        const int stride = cairo_image_surface_get_stride(rgb);
        const unsigned char* data = cairo_image_surface_get_data(rgb);
        out.level.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y) {
            // Rows are found by the stride, which may be longer than the width. A pixel is a
            // 32-bit number with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The
            // weights 30, 59 and 11 add up to 100, so white stays 255, and pure red gives 255 * 30
            // / 100 = 76.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < out.width; ++x) {
                const std::uint32_t p = row[x];
                out.level[static_cast<std::size_t>(y) * out.width + x] = static_cast<unsigned char>(
                    (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100);
            }
        }
        cairo_surface_destroy(rgb);
    }
    // Also right after a failure: cairo then returns an error surface, not null, and destroying it
    // does nothing.
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

const horo::pictures::Fonts& fonts() {
    if (!fonts_slot()) {
        std::string error;
        fonts_slot() = horo::pictures::Fonts::load(error);
        if (!fonts_slot()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
    }
    return *fonts_slot();
}

// Output goes to two files rather than pipes, so a child that writes much to both streams cannot
// block. They are read after it has ended and vanish with the temporary directory.
Ran run(const std::vector<std::string>& argv) {
    Ran ran;
    suite_test::TempDir dir("pictures-run");
    const std::string out = (dir.path() / "out").string(), err = (dir.path() / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    // The pointers refer to the strings of argv, which outlive the call. posix_spawnp wants them
    // non-const and the list closed by a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int e = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The status stays -1 and the reason goes into err, where the tests look for messages.
    if (e != 0) {
        ran.err = std::string("cannot run ") + argv[0] + ": " + std::strerror(e);
        return ran;
    }
    int status = 0;
    // A signal can interrupt the wait; it is then repeated, or the status would be read before the
    // child ended.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.out = read_file(out);
    ran.err = read_file(err);
    return ran;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::filesystem::path pictures_dir() {
    // Resolving any ".." in the build's path makes parent_path below give the real parent folder.
    return std::filesystem::weakly_canonical(HORO_PICTURES_SOURCE_DIR);
}
std::filesystem::path horo_tests_dir() { return pictures_dir().parent_path() / "tests"; }

std::vector<std::filesystem::path> approved_printer_files() {
    std::vector<std::filesystem::path> files;
    for (const char* sheet : {"sheet1", "sheet2"})
        for (const auto& e : std::filesystem::directory_iterator(horo_tests_dir() / sheet / "approved"))
            if (e.path().extension() == ".prn") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the order of the tests the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

int sign_in_box(int row, int column) {
    // The signs by name as the square chart shows them: the top row MEENA, MESHA,
    // RISHABA, MITHUNA; down the right KATAKA, SIMHA; the bottom row KANYA, THULA,
    // VRICHIKA, DHANUS from the right; up the left MAKARA, KUMBHA.
    enum { MESHA = 1, RISHABA, MITHUNA, KATAKA, SIMHA, KANYA, THULA, VRICHIKA, DHANUS, MAKARA, KUMBHA, MEENA };
    static constexpr int kGrid[4][4] = {{MEENA, MESHA, RISHABA, MITHUNA},
                                        {KUMBHA, 0, 0, KATAKA},
                                        {MAKARA, 0, 0, SIMHA},
                                        {DHANUS, VRICHIKA, THULA, KANYA}};
    // Row and column must be 0 to 3, as there is no check. Row 1, column 3 is KATAKA, 4.
    return kGrid[row][column];
}

PictureDifference compare_pngs(const std::string& png_a, const std::string& png_b) {
    PictureDifference d;
    Grey a, b;
    d.loaded = decode(png_a, a) && decode(png_b, b);
    if (!d.loaded) return d;
    d.same_size = a.width == b.width && a.height == b.height;
    // Empty pictures stop here too, which keeps the divisions below from dividing by zero.
    if (!d.same_size || a.level.empty()) return d;
    double sum = 0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < a.level.size(); ++i) {
        const int diff = std::abs(static_cast<int>(a.level[i]) - static_cast<int>(b.level[i]));
        sum += diff;
        if (diff > 64) ++far;
    }
    d.mean = sum / static_cast<double>(a.level.size());
    // A word moved or missing shows in the squares it covers, however large the picture.
    for (int ty = 0; ty < a.height; ty += kTile)
        for (int tx = 0; tx < a.width; tx += kTile) {
            // tile adds up absolute differences, ink signed ones. A stroke shifted by a pixel,
            // +100 here and -100 beside it, adds 200 to tile but nothing to ink; a missing word
            // adds to both.
            double tile = 0, ink = 0;
            int n = 0;
            // Squares at the right and bottom edges are cut off, and n counts the pixels really
            // visited: at a width of 20 the second square is 4 wide.
            for (int y = ty; y < std::min(a.height, ty + kTile); ++y)
                for (int x = tx; x < std::min(a.width, tx + kTile); ++x, ++n) {
                    const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
                    const int diff = static_cast<int>(a.level[i]) - static_cast<int>(b.level[i]);
                    tile += std::abs(diff);
                    ink += diff;
                }
            if (tile / n > d.worst_tile) d.worst_tile = tile / n, d.worst_x = tx, d.worst_y = ty;
            // 255 * n is a square wholly black in one picture and white in the other, so the share
            // lies between 0 and 1.
            const double ink_share = std::abs(ink) / (255.0 * n);
            if (ink_share > d.worst_ink) d.worst_ink = ink_share, d.ink_x = tx, d.ink_y = ty;
        }
    d.far_fraction = static_cast<double>(far) / static_cast<double>(a.level.size());
    return d;
}

}  // namespace pictures_test
