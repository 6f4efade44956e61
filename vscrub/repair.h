// The repair module: finds DH2 resident in memory and disables it, tests each program file the
// walk hands over, asks before a repair and rebuilds infected files without the virus. It talks
// to the user itself, through the DOS console and the BIOS keyboard.
#pragma once

#include <cstdint>

// Work buffer size, shared with the driver that allocates it.
constexpr std::uint32_t work_buffer_size = 64000;

// Once, before any file: keeps the buffer and the temporary file's path, resets the answer and
// the counts, turns the signature back and scans memory, disabling the virus when found (in
// report-only mode it is found but left alone).
void scan_memory(std::uint8_t* work_buffer, const char* temp_path);
// The first half of scan_memory, without the memory scan: keeps the buffer and the path, resets
// the answer and the counts and turns the signature back (for a caller that tests files
// in-process, run after run).
void begin_run(std::uint8_t* work_buffer, const char* temp_path);
// Tests one file; when infected, asks (or lists it, in report-only mode) and rebuilds it.
void check_file(const char* path);
// Clears the work buffer and gives the number of files rebuilt.
std::int64_t disinfected_count();
// Writes closing text 0 or 1.
void show_closing_text(int n);

// Report-only mode: infected files are listed, nothing is asked or changed.
void set_report_only(bool on);
// Infected files found and not rebuilt (declined, failed, or only reported).
std::int64_t infected_left_count();
