// The files of a form program: the file its record is appended to, and where the running
// program lies (to find the files installed beside it). Only this file's source calls the
// system for them.
//
// The record file is opened for appending when the program starts, so that a file that
// cannot be written is reported before the operator types anything; what is already in it
// is never touched. It is opened without waiting (a FIFO without a reader would otherwise
// hold the program before anything is drawn) and only a regular file is taken. The record
// goes out in one write at the end; should that write fall short (or fsync not confirm it),
// the file is cut back to its former length, so that no half record stays behind. A file
// that this run created is removed again when the run is abandoned or the record cannot be
// written.
#pragma once

#include <climits>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::screen {

class AppendFile {
  public:
    // Opens (creating when missing) the file for appending. Returns an empty text, or why
    // not ("cannot open SCREEN.DAT: Permission denied", "not a regular file: SCREEN.DAT").
    std::string open(const char* path);
    // Appends the bytes and closes the file. Returns an empty text, or why the bytes could
    // not be written; the file is then as it was (or gone, when this run created it).
    std::string append(std::string_view bytes);
    // The run ends without a record: closes the file, and removes it when this run created
    // it and it is still empty. Async-signal-safe, so that a signal handler may call it.
    void abandon() noexcept;

  private:
    std::string reason(const char* what) const;

    // Plain members only, so that a signal handler can use a file-wide object.
    int fd_ = -1;
    bool created_ = false;
    char path_[PATH_MAX] = {};
};

// The running program's own file (from /proc/self/exe), or an empty path when the system
// does not say.
std::filesystem::path running_program();

}  // namespace platform::screen
