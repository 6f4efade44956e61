// SCREEN.DAT, the file that receives the birth-data record.
//
// It is opened for appending when the program starts, so that a file that cannot be written
// is reported before the operator types anything; records already in it are never touched.
// The record and its line feed go out in one write at the end; should that write fall short
// (or fsync not confirm it), the file is cut back to its former length, so that no half
// record stays behind. A file that this run created is removed again when the run is
// abandoned or the record cannot be written.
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
