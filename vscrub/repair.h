// The repair module: finds DH2 resident in memory and disables it, tests each program file the
// walk hands over, asks before a repair and rebuilds infected files without the virus. It talks
// to the user itself, through the DOS console and the BIOS keyboard. One object holds the
// module's state for one run.
#pragma once

#include <cstdint>

#include "platform/dos/dos.h"
#include "vscrub/virus.h"

namespace dos = platform::dos;

// Work buffer size, shared with the driver that allocates it.
constexpr std::uint32_t work_buffer_size = 64000;

// What check_file found.
enum class file_outcome {
    clean,         // no virus (or not a file longer than the virus)
    infected,      // repaired, declined, failed or only reported
    not_examined,  // could not be opened or read: dos::extended_error_text() says why
};

// The moments of a repair at which an observer is called (the fuzz target changes the file
// there, as another process could): while the question waits for its answer, and when the
// clean copy is complete, just before it takes the file's name.
enum class repair_stage { question, before_replace };

class repair_module {
  public:
    repair_module();
    repair_module(const repair_module&) = delete;
    repair_module& operator=(const repair_module&) = delete;

    // Once, before any file: keeps the buffer and the temporary file's path, resets the answer
    // and the counts, turns the signature back and scans memory, disabling the virus when found
    // (in report-only mode it is found but left alone).
    void scan_memory(std::uint8_t* work_buffer, const char* temp_path);
    // The first half of scan_memory, without the memory scan (for a caller that tests files
    // in-process, run after run).
    void begin_run(std::uint8_t* work_buffer, const char* temp_path);
    // Tests the file name of directory (shown as path); when infected, asks (or lists it, in
    // report-only mode) and rebuilds it. The file is opened once, never through a link, and the
    // same open file is tested, checked again at the answer and rebuilt.
    file_outcome check_file(const dos::directory_handle& directory, const char* name,
                            const char* path);
    // Clears the work buffer and gives the number of files rebuilt.
    std::int64_t disinfected_count();
    // Writes closing text 0 or 1.
    void show_closing_text(int n);

    // Report-only mode: infected files are listed, nothing is asked or changed.
    void set_report_only(bool on) { report_only_ = on; }
    std::int64_t infected_found_count() const { return infected_found_; }
    // Infected files found and not rebuilt (declined, failed, or only reported).
    std::int64_t infected_left_count() const { return infected_found_ - disinfected_; }

    using observer = void (*)(repair_stage stage, void* context);
    void set_observer(observer watch, void* context) {
        observer_ = watch;
        observer_context_ = context;
    }

  private:
    // How the replacement of the infected file by its clean copy ended.
    enum class replaced { yes, file_changed, failed };

    void disable_resident_virus(std::uint16_t v);
    std::uint16_t find_resident_virus() const;
    bool ask_before_repair();
    enum class tail { clean, infected, unreadable };
    tail read_tail(std::uint8_t (&header)[virus::header_length]);
    bool unchanged_since_test(const dos::directory_handle& directory, const char* name,
                              bool read_again);
    void rebuild_file(const dos::directory_handle& directory, const char* name);
    bool copy_range(dos::file_handle& from, dos::file_handle& to, std::uint64_t begin,
                    std::uint64_t end);
    bool make_clean_copy(const dos::directory_handle& directory);
    replaced replace_infected_file(const dos::directory_handle& directory, const char* name);
    void report_removed(const dos::attributes_not_kept& not_kept);
    void error_exit(const dos::directory_handle& directory);
    void end_rebuild(const dos::directory_handle& directory);
    void notify(repair_stage stage) {
        if (observer_ != nullptr) observer_(stage, observer_context_);
    }

    std::uint8_t* work_buffer_ = nullptr;
    const char* temp_path_ = nullptr;

    // Held inverted until begin_run turns it back.
    std::uint8_t virus_signature_[virus::signature_length] = {};
    bool signature_formed_ = false;

    // The file under test, open from the test to the end of its rebuild, and what it was then.
    dos::file_handle infected_file_;
    dos::file_status tested_;
    std::uint8_t saved_header_[virus::header_length] = {};
    std::uint64_t file_size_ = 0;

    // The rebuild's own files: the temporary file in TEMP and the clean copy beside the program.
    dos::directory_handle temporary_directory_;
    dos::file_handle temporary_file_;
    char temporary_name_[dos::path_capacity] = "";
    dos::file_handle replacement_;
    char replacement_name_[dos::path_capacity] = "";

    // Scan code of the last accepted Y or A; "all" (1Eh) once A was pressed.
    std::uint8_t answer_key_ = 0;

    // Counted in 64 bits: a tree of today holds more than 32,767 of anything.
    std::int64_t disinfected_ = 0;
    std::int64_t infected_found_ = 0;
    bool report_only_ = false;

    // The closing texts, held scrambled until shown (see repair.cpp).
    std::uint8_t closing_records_[2][96] = {};
    bool closing_shown_[2] = {false, false};
    int closing_calls_ = 0;

    observer observer_ = nullptr;
    void* observer_context_ = nullptr;
};
