/*
 * Computes a sheet by running horo as a child in a fresh private directory. The person goes in as
 * CSV on standard input; the JSON comes back on standard output and the other results as files in
 * that directory. compute then sorts the outcome into refusals, outputs or a failure. probe_horo
 * is meant to run earlier, since the options it finds decide which files compute may ask for.
 */
#include "web/process_service.h"

#include "web/child_process.h"
#include "web/fields.h"
#include "web/horo_json.h"
#include "web/private_dir.h"

namespace web {

namespace {

// That is 33,554,432 bytes; read_small_file gives nothing for a larger file, so it is treated like
// a missing one.
constexpr std::size_t kFileLimit = 32u << 20;  // bytes of one output file
constexpr const char* kPrinterFile = "sheet.prn";
constexpr const char* kPdfFile = "sheet.pdf";
constexpr const char* kSvgDir = "svg";
constexpr const char* kCharts[] = {"rasi", "navamsa", "bhava"};

// Doubling the inner quotes keeps a value in one CSV field, whatever commas or line breaks it
// holds: a"b becomes "a""b".
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The output names are relative and resolve against the child's working directory, the private
// one. read_outputs looks for the same names there, so both must change together.
std::vector<std::string> arguments(const ProcessSettings& s, const HoroOptions& use) {
    std::vector<std::string> argv = {s.horo.string(), "--batch", "-", "--json", "-"};
    if (use.pdf) argv.insert(argv.end(), {"--pdf", kPdfFile});
    if (use.svg) argv.insert(argv.end(), {"--svg", kSvgDir});
    return argv;
}

// The JSON object of the one person: the first non-empty line of the output.
std::string first_line(const std::string& out) {
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        // A blank line has end equal to start and is passed over: for "\n{}\n" the first round
        // moves start to 1 and the second returns "{}". A last line without a newline counts too.
        if (end > start) return out.substr(start, end - start);
        start = end + 1;
    }
    return {};
}

// The files horo wrote for an accepted person.
Answer read_outputs(const HoroOptions& use, const std::filesystem::path& dir, std::string json) {
    Outputs o;
    const std::optional<std::string> printer = read_small_file(dir / kPrinterFile, kFileLimit);
    if (!printer) return Failure{"horo wrote no printer file"};
    o.printer = *printer;
    if (use.pdf) {
        const std::optional<std::string> pdf = read_small_file(dir / kPdfFile, kFileLimit);
        if (!pdf) return Failure{"horo wrote no PDF file"};
        o.pdf = *pdf;
    }
    if (use.svg) {
        for (const char* chart : kCharts) {
            const std::string name = std::string("0001-") + chart + ".svg";
            // A chart that cannot be read is left out without failing the request, unlike the
            // printer file and a requested PDF.
            if (std::optional<std::string> svg =
                    read_small_file(dir / kSvgDir / name, kFileLimit)) {
                o.charts.push_back({chart, std::move(*svg)});
            }
        }
    }
    // The header must be read before the next line moves the text away.
    o.header = read_header(json);
    o.json = std::move(json);
    return o;
}

}  // namespace

std::string person_csv(const Person& person) {
    std::string header, record;
    for (const char* column : kColumns) {
        const auto it = person.find(column);
        // header is empty only at the first column, so both lines get their commas together. An
        // absent column still adds an empty quoted field, which keeps the record aligned with the
        // header.
        if (!header.empty()) header += ',', record += ',';
        header += column;
        record += quoted(it == person.end() ? std::string() : it->second);
    }
    return header + "\r\n" + record + "\r\n";
}

HoroOptions probe_horo(const std::filesystem::path& horo, std::string& fault) {
    std::string dir_fault;
    std::optional<PrivateDir> dir =
        PrivateDir::make(std::filesystem::temp_directory_path(), dir_fault);
    if (!dir) {
        fault = dir_fault;
        return {};
    }
    ChildRun run{{horo.string(), "--help"},
                 {"PATH=/usr/bin:/bin"},
                 dir->path(),
                 "",
                 std::chrono::milliseconds(10000)};
    const ChildResult r = run_child(run);
    if (!r.exited(0)) {
        fault = "cannot run " + horo.string() + " --help: " + r.how_it_ended();
        return {};
    }
    // A plain search of the help text: an option counts as offered wherever its name appears.
    const auto names = [&](const char* option) { return r.out.find(option) != std::string::npos; };
    HoroOptions o{names("--batch"), names("--json"), names("--pdf"), names("--svg")};
    if (!o.batch || !o.json) {
        fault = horo.string() +
                " has no --batch and --json options: horo-web needs a horo that reads " +
                "a batch and writes JSON";
    }
    return o;
}

Answer ProcessService::compute(const Person& person, Wanted wanted) const {
    std::string fault;
    std::optional<PrivateDir> dir = PrivateDir::make(settings_.temp_root, fault);
    if (!dir) return Failure{fault};
    ChildRun run;
    HoroOptions use = settings_.options;
    // A file is made only if horo offers it and the request wants it. A wanted PDF that horo
    // cannot make is therefore no failure; it is simply not asked for.
    use.pdf = use.pdf && wanted.pdf;
    use.svg = use.svg && wanted.charts;
    run.argv = arguments(settings_, use);
    run.env = {"PATH=/usr/bin:/bin", "LC_ALL=C.UTF-8", "HOME=" + dir->path().string(),
               "TMPDIR=" + dir->path().string(),
               "HORO_PRINTER=" + (dir->path() / kPrinterFile).string()};
    run.cwd = dir->path();
    run.input = person_csv(person);
    run.time_limit = settings_.time_limit;
    const ChildResult r = run_child(run);
    std::string json = first_line(r.out);
    // 0: printed; 4: the record was refused (its errors are in the JSON).
    if (r.spawn_error.empty() && r.signal == 0 && (r.exit_status == 0 || r.exit_status == 4) &&
        is_json_object(json)) {
        // Refusals are looked for under both statuses, so "accepted": false counts even after exit
        // 0. Status 4 without a refusal falls through to the failure below.
        if (std::optional<Rejections> rejected = read_rejections(json)) {
            if (rejected->empty()) return Failure{"horo refused the person without a reason"};
            return *rejected;
        }
        // The files are read into memory here, before dir goes out of scope and removes them.
        if (r.exit_status == 0) return read_outputs(use, dir->path(), std::move(json));
    }
    std::string why = "horo: " + r.how_it_ended();
    // At most 500 bytes of the child's error output go into the message.
    if (!r.err.empty()) why += ": " + r.err.substr(0, 500);
    return Failure{why};
}

}  // namespace web
