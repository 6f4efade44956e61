// XYZ1.DAT from the fuzzer's bytes, ephem run in-process on it. The first byte picks the mode:
//   even  the rest of the input is the file as it stands;
//   odd   the rest edits a good record field by field (see structured_file), so that every
//         quantity meets absurd values in the layout ephem expects.
// Bit 1 of the first byte puts an earlier XYZ2.DAT in place before the run; bit 2 runs
// ephem --json out.json.
// Checks: the status is 0, 2 (input/output error) or 3 (arithmetic fault); 0 is silent and
// leaves a complete XYZ2.DAT (and with --json a JSON object of one line whose every number
// is finite), 2 and 3 report on standard error and leave no XYZ2.DAT (nor JSON file), or the
// one from before untouched; no temporary file stays behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ephem/arithmetic_fault.h"
#include "ephem/run_ephem.h"
#include "fmtio/fmtio.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxInput = 4096;

// A good record (examples/XYZ1.DAT: 1947-08-15 00:00 IST), line by line.
const char* const kBaseline[51] = {
    " 5",
    " 14",
    "  8",
    " 1947",
    " 18",
    " 30",
    "   0.28610001E+02",
    "   0.77209999E+02",
    "   0.55000000E+01",
    "   0.18500000E+02",
    "   0.23647333E+02",
    "   0.15989107E+02",
    "   0.21136219E+02",
    "   0.60843750E+02",
    "   0.31456250E+03",
    "   0.23447472E+02",
    "       0.2432412270833333D+07",
    "       0.2432412271158263D+07",
    "       0.2807390659783306D+02",
    "       0.1739227083333349D+05",
    "       0.4761744239105678D+00",
    "      -0.5238255671933446D+00",
    "      -0.5238255671933446D-01",
    "       0.1296000000000000D+07",
    "       0.3600000000000000D+03",
    "       0.1745329251994330D-01",
    "       0.2062648062470964D+06",
    "       0.4848136811095360D-05",
    "      -0.1305633950272380D+02",
    "      -0.2022837995331822D+02",
    "       0.8440597047144608D+05",
    "       0.4930297793804436D+01",
    "       0.4796193496164765D+06",
    "       0.8634118025232106D+06",
    "       0.8633998243076300D+06",
    "       0.1141355824307630D+07",
    "       0.1012923429720277D+01",
    "       0.1207975532869816D+07",
    "       0.5124317384397686D+06",
    "       0.2095012432088503D+06",
    "       0.7930892699864805D+06",
    "       0.2157753229606152D+05",
    "       0.5079989132607078D+06",
    "       0.5080321979801639D+06",
    "       0.5197763944138523D-01",
    "       0.4244072708020210D+06",
    "       0.0000000000000000D+00",
    "       0.0000000000000000D+00",
    "       0.0000000000000000D+00",
    "       0.8575012432088503D+06",
    " 1947-08-15T00:00 IST    "
};

// The field of each line: I1, I2, I2, I4, I2, I2, 10 x E16.8, 34 x D28.16, A24, each after
// one blank.
int field_width(int line) {
    static constexpr int ints[] = {1, 2, 2, 4, 2, 2};
    if (line < 6) return ints[line];
    if (line < 16) return 16;
    if (line < 50) return 28;
    return 24;
}

// Field texts at the edges of the integer and real readers: signs and points alone, the
// limits of 32 and 64 bits, exponents without a letter or without digits, the texts of NaN
// and infinity, and the constants the theories divide by.
const char* const kNasty[] = {
    "0", "-0", "1", "-1", "9", "-9", "99", "-99", "9999", "-999", "2147483647", "-2147483648",
    "4294967296", "0.", "0.0D+00", "-0.0D+00", "1296000", "0.1296000000000000D+07",
    "1D308", "1.7976931348623157D+308", "-1.7976931348623157D+308", "1.8D308", "1D309",
    "1D-308", "4.9D-324", "2D-324", "1D999", "1D-999", "1E+38", "3.5E38", "1E-45", "1E-46",
    "1.0+5", "1.0-5", "1.0+400", "1-400", "NaN", "nan", "Inf", "-Inf", "Infinity", "-INFINITY",
    "abc", "", " ", "+", "-", ".", "+.", "-.", "1.", ".5", "E", "D", "1E", "1D+", "1E+", "1e5",
    "1d5", "1.5Q3", "1.5.3", "1,2", "1 2", "\t1", "T", "F", "0x1p3", "0X10", "1/2", "*",
    "99999999999999999999999999999", "0.00000000000000000000000000001",
    "3.141592653589793D0", "0.1745329251994330D-01", "2.0626480624709636D+05",
    "1D+0000000000005", "1D-", "1E5.5", "--1", "+-1", "1D+3 ", " 1 ", "1.0D+99", "1.0D-99",
};
constexpr std::size_t kNastyCount = sizeof kNasty / sizeof kNasty[0];

class Bytes {
public:
    Bytes(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
    bool empty() const { return i_ >= n_; }
    std::uint8_t next() { return i_ < n_ ? d_[i_++] : 0; }

private:
    const std::uint8_t* d_;
    std::size_t n_;
    std::size_t i_ = 0;
};

// A number from four bytes: the sign, two for the digits, one for the decimal exponent
// (-384..381), in D form.
std::string built_number(Bytes& in) {
    const std::uint8_t sign = in.next();
    const unsigned digits = in.next() * 257u + in.next();
    const int exponent = static_cast<std::int8_t>(in.next()) * 3;
    char text[64];
    std::snprintf(text, sizeof text, "%s%u.%02uD%+d", (sign & 1) ? "-" : "", digits / 100,
                  digits % 100, exponent);
    return text;
}

// Each step: a byte naming a line (0-50) or a file-wide edit, then what to do there.
std::string structured_file(Bytes in) {
    std::vector<std::string> lines(std::begin(kBaseline), std::end(kBaseline));
    std::string end = "\r\n";
    bool final_end = true;
    while (!in.empty()) {
        const int op = in.next() % 56;
        if (op < 51) {
            const std::uint8_t how = in.next();
            std::string value;
            if (how < 2 * kNastyCount) value = kNasty[how % kNastyCount];
            else if (how < 240) value = built_number(in);
            else while (!in.empty() && value.size() < 40) {  // raw bytes up to a 0
                const char c = static_cast<char>(in.next());
                if (c == 0) break;
                value += c;
            }
            const std::size_t width = static_cast<std::size_t>(field_width(op));
            // Right-justified in its field after the blank, as written; or, for the second
            // half of the table, left-justified and free to run past the field.
            if (how < kNastyCount && value.size() < width)
                value.insert(0, width - value.size(), ' ');
            if (static_cast<std::size_t>(op) < lines.size())  // not a line cut off before
                lines[static_cast<std::size_t>(op)] = " " + value;
        } else if (op == 51) {
            lines.resize(in.next() % 52);  // cut short
        } else if (op == 52) {
            end = "\n";
        } else if (op == 53) {
            final_end = false;
        } else if (op == 54) {
            lines.push_back(std::string(in.next() % 90, 'x'));  // extra line
        } else {
            const std::size_t at = in.next() % (lines.size() + 1);  // a line taken out
            if (at < lines.size()) lines.erase(lines.begin() + static_cast<long>(at));
        }
    }
    std::string file;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        file += lines[i];
        if (i + 1 < lines.size() || final_end) file += end;
    }
    return file;
}

std::string slurp(const char* path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void spit(const char* path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f.flush()) std::abort();
}

bool digits(const std::string& s, std::size_t from, std::size_t n) {
    if (from + n > s.size()) return false;
    for (std::size_t i = from; i < from + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// One blank and D22.16: "0." or "-." and 16 digits, then D and a signed two-digit exponent,
// or a signed three-digit exponent without the letter.
bool is_d22_16(const std::string& s) {
    if (s.size() != 23 || s[0] != ' ') return false;
    if (s.compare(1, 2, "0.") != 0 && s.compare(1, 2, "-.") != 0) return false;
    if (!digits(s, 3, 16)) return false;
    if (s[19] == 'D') return (s[20] == '+' || s[20] == '-') && digits(s, 21, 2);
    return (s[19] == '+' || s[19] == '-') && digits(s, 20, 3);
}

bool is_flags(const std::string& s) {
    if (s.size() != 42) return false;
    for (std::size_t i = 0; i < 42; i += 6)
        if (s.compare(i, 6, " 0.000") != 0 && s.compare(i, 6, " 1.000") != 0) return false;
    return true;
}

// 58 reals and the flags, each record ended by CR LF.
bool complete_result(const std::string& text) {
    std::size_t start = 0;
    for (int n = 1; n <= 59; ++n) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) return false;
        const std::string line = text.substr(start, end - start);
        if (n <= 58 ? !is_d22_16(line) : !is_flags(line)) {
            std::fprintf(stderr, "XYZ2.DAT record %d: '%s'\n", n, line.c_str());
            return false;
        }
        start = end + 2;
    }
    return start == text.size();
}

[[noreturn]] void fault(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "ephem_xyz1: %s\n%s\n", what, detail.c_str());
    std::abort();
}

const char kEarlier[] = "an earlier XYZ2.DAT\r\n";

// The private directory of the runs. ephem works in the current directory, so each run
// goes there and comes back: libFuzzer's own relative paths (corpus folders, artifact
// prefix) keep meaning what they meant.
struct Workspace {
    std::string dir;
    int home = -1;      // the directory the fuzzer was started in
    int err_file = -1;  // standard error of each run
    Workspace() {
        std::string tmpl = (fs::temp_directory_path() / "fuzz-ephem-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        err_file = open((dir + "/.stderr").c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (home < 0 || err_file < 0) std::abort();
    }
    ~Workspace() {
        close(err_file);
        close(home);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void enter() const {
        if (chdir(dir.c_str()) != 0) std::abort();
    }
    void leave() const {
        if (fchdir(home) != 0) std::abort();
    }
};

// Whether the JSON file is one complete object on one line (CR LF) holding no null but the
// universal time of an instant beyond the years 0000-9999 (a NaN would be written as null).
bool complete_json(const std::string& text) {
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) return false;
    if (text.find('\n') != text.size() - 1) return false;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    bool ok = true;
    std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& v, const std::string& key) {
            if (v.is_null() && key != "universal_time") ok = false;
            if (v.is_number_float() && !std::isfinite(v.get<double>())) ok = false;
            if (v.is_object())
                for (auto it = v.begin(); it != v.end(); ++it) walk(it.value(), it.key());
        };
    walk(j, "");
    return ok && j.contains("planets") && j["planets"].size() == 7;
}

// Runs ephem_main with its standard error going to the workspace file; returns that text.
// The sanitizers report through their own descriptor (set in LLVMFuzzerInitialize), so a
// fault inside the run still shows.
std::string run_ephem(Workspace& w, bool json, int& status) {
    if (ftruncate(w.err_file, 0) != 0 || lseek(w.err_file, 0, SEEK_SET) != 0) std::abort();
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(w.err_file, STDERR_FILENO);
    const char* plain[] = {"ephem", nullptr};
    const char* with_json[] = {"ephem", "--json", "out.json", nullptr};
    status = json ? ephem::ephem_main(3, with_json) : ephem::ephem_main(1, plain);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    char buf[4096];
    lseek(w.err_file, 0, SEEK_SET);
    for (ssize_t n; (n = read(w.err_file, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    return text;
}

Workspace* g_work = nullptr;
void remove_workspace() { delete g_work; }

// A crash or a timeout inside a run is reported while the run is in the workspace: the
// artifact paths are made absolute so that the input is kept where it was asked for.
void absolute_artifact_paths(int argc, char** argv) {
    static std::vector<std::string> kept;
    kept.reserve(static_cast<std::size_t>(argc));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
            if (arg.rfind(flag, 0) != 0 || arg.size() == flag.size() || arg[flag.size()] == '/')
                continue;
            std::string path = fs::absolute(arg.substr(flag.size())).string();
            if (arg.back() == '/' && path.back() != '/') path += '/';
            kept.push_back(flag + path);
            argv[i] = kept.back().data();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    absolute_artifact_paths(*argc, *argv);
    g_work = new Workspace;
    std::atexit(remove_workspace);
    const int report_fd = dup(STDERR_FILENO);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(report_fd)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > kMaxInput) return 0;
    Workspace& w = *g_work;
    w.enter();
    const bool structured = data[0] & 1;
    const std::string input = structured
        ? structured_file(Bytes(data + 1, size - 1))
        : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    spit("XYZ1.DAT", input);
    // Half the runs find an earlier result in place.
    const bool earlier = data[0] & 2;
    if (earlier) spit("XYZ2.DAT", kEarlier);
    else unlink("XYZ2.DAT");
    const bool json = data[0] & 4;
    unlink("out.json");

    int status = -1;
    const std::string err = run_ephem(w, json, status);

    if (std::getenv("FUZZ_SHOW_RUN"))  // replaying one input by hand
        std::fprintf(stderr, "status %d\n%s", status, err.c_str());
    const std::string result = slurp("XYZ2.DAT");
    const bool have_result = access("XYZ2.DAT", F_OK) == 0;
    if (status == 0) {
        if (!err.empty()) fault("status 0 with a report", err);
        if (!have_result || !complete_result(result))
            fault("status 0 without a complete XYZ2.DAT", result);
        if (json && !complete_json(slurp("out.json")))
            fault("status 0 without a complete JSON file", slurp("out.json"));
    } else if (status == fmtio::kExitIoError || status == ephem::kExitArithmeticFault) {
        if (err.rfind("? Error: ", 0) != 0 || err.back() != '\n')
            fault("a stop without its report", err);
        if (earlier ? result != kEarlier : have_result) fault("a stop changed XYZ2.DAT", result);
        if (access("out.json", F_OK) == 0) fault("a stop wrote the JSON file");
    } else {
        fault("undefined exit status", std::to_string(status));
    }
    if (slurp("XYZ1.DAT") != input) fault("XYZ1.DAT changed");
    for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name != "XYZ1.DAT" && name != "XYZ2.DAT" && name != ".stderr" && name != "out.json")
            fault("left behind", name);
    }
    unlink("XYZ2.DAT");
    unlink("out.json");
    w.leave();
    return 0;
}
