// The computation of horo-web by the real horo program, run once a request as a child:
//
//   horo --batch - --json - [--pdf sheet.pdf] [--svg svg]
//
// with the person as a one-record CSV on its standard input, the JSON object read from its
// standard output, the printer file named by HORO_PRINTER, all inside a private directory
// made for the request and removed after it. No shell, no path from the request: the
// arguments are fixed, the data go only through the CSV.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "web/service.h"

namespace web {

// What the horo program offers, from its --help.
struct HoroOptions {
    bool batch = false;  // --batch FILE, "-" for standard input
    bool json = false;   // --json FILE, "-" for standard output
    bool pdf = false;    // --pdf FILE
    bool svg = false;    // --svg DIR
};

struct ProcessSettings {
    std::filesystem::path horo;       // the program
    std::filesystem::path temp_root;  // where the private directories are made
    std::chrono::milliseconds time_limit{10000};
    HoroOptions options;  // from probe_horo
};

// Runs `horo --help` and reads which options it names; the reason in *fault when the
// program cannot be run or lacks --batch or --json.
HoroOptions probe_horo(const std::filesystem::path& horo, std::string& fault);

// The CSV of one person: the header of the batch columns and one record, every field quoted.
std::string person_csv(const Person& person);

class ProcessService : public HoroscopeService {
  public:
    explicit ProcessService(ProcessSettings settings) : settings_(std::move(settings)) {}
    Answer compute(const Person& person, Wanted wanted = {}) const override;

  private:
    ProcessSettings settings_;
};

}  // namespace web
