// SCREEN.DAT, the file that receives the birth-data record: opened for appending when the
// program starts (only a regular file, and without waiting for a FIFO's reader), the record
// and its line feed appended in one write at the end, nothing left behind by a failed or
// abandoned run. The file itself is platform::screen::AppendFile (platform/screen/files.h).
#pragma once

#include <string>
#include <string_view>

namespace birthform {

// Opens (creating when missing) the file for appending. Returns an empty text, or why not.
std::string open_record_file(const char* path);
// Appends the record and a line feed, and closes the file. Returns an empty text, or why
// the record could not be written.
std::string append_record(std::string_view record);
// The run ends without a record: closes the file, and removes it when this run created it
// and it is still empty. Async-signal-safe, so that a signal handler may call it.
void abandon_record_file() noexcept;

}  // namespace birthform
