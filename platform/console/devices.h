// The devices and files behind the units of the formatted record engine.
//
//   CON   keyboard input: standard input, one line a record; screen output: standard output.
//   LPT1  the printer: a plain text file (path from HORO_PRINTER, "-" = standard output,
//         default LPT1.PRN in the current directory), created afresh when connected.
//   disk  a named file: records end with CR LF on output, LF or CR LF accepted on input;
//         output goes to a temporary file beside the target and is renamed into place on
//         commit, so an abandoned file leaves the earlier one intact.
//
// Device output carries carriage control in the first column of each record and is
// rendered as a line printer (and POSIX asa) renders it. Everything here reports failures
// as an errno value (0 = success); the engine turns them into its own error kinds.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace platform::console {

enum class Device { None, Console, Printer };

// "CON" or "LPT1" (letter case ignored, an optional trailing colon allowed), else None.
Device device_named(std::string_view name);

// The printer's file: $HORO_PRINTER when set and not empty, else "LPT1.PRN"; "-" means
// standard output.
std::string printer_path();

// What went wrong with the printer's file, naming it and the system's reason, for the line
// after a stop report ("LPT1 is /nonexistent/x.prn (HORO_PRINTER): cannot create it: No
// such file or directory"); empty while nothing has.
std::string printer_fault();

// A buffered writer on a file descriptor: bytes are gathered in a large buffer and written
// in big blocks. A failed write sticks: every later write and flush reports it (bytes
// after it would leave a gap where the lost block was).
class OutputStream {
public:
    OutputStream(int fd, bool owns_fd);
    ~OutputStream();  // flushes; closes the descriptor when owned
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    int write(const char* p, std::size_t n) {
        if (n == 0) return 0;
        if (n <= kCapacity - used_ && error_ == 0) {
            std::memcpy(buf_.get() + used_, p, n);
            used_ += n;
            return 0;
        }
        return write_slow(p, n);
    }
    int put(char c) {
        if (used_ == kCapacity || error_ != 0) {
            if (int e = spill()) return e;
        }
        buf_[used_++] = c;
        return 0;
    }
    // Room for n more bytes without a flush: where they go (nullptr when there is none);
    // advance(k) then takes the k bytes written there.
    char* reserve(std::size_t n) { return n <= kCapacity - used_ && error_ == 0 ? buf_.get() + used_ : nullptr; }
    void advance(std::size_t k) { used_ += k; }
    void advance_to(const char* end) { used_ = static_cast<std::size_t>(end - buf_.get()); }
    int flush();
    int close();  // flush and close (when owned); further writes fail with EBADF
    int fd() const { return fd_; }
    // From now on a full buffer is written by a thread of its own while the caller fills
    // the other (a printer on a file in a batch run, where the kernel's copying is a
    // tenth of the work). flush() and close() still return once all is written; a failed
    // write is reported by the write that fills the next buffer, or by flush or close.
    void write_behind();
    // The printer's stream: a failed write is noted for printer_fault(), and a pipe or
    // socket whose reader has gone is a write error (EPIPE), not a SIGPIPE that ends the
    // program without a word.
    void serve_as_printer();
    // Every byte written from now on is appended to *copy as well (nullptr stops it), for a
    // caller that keeps what was printed; the copy is complete up to the last flush or
    // update_copy(). What goes to the descriptor, and when, does not change.
    void copy_to(std::string* copy) {
        update_copy();
        copy_ = copy;
    }
    void update_copy() {
        if (copy_ != nullptr) copy_->append(buf_.get() + copied_, used_ - copied_);
        copied_ = used_;
    }

private:
    static constexpr std::size_t kCapacity = 1 << 18;
    struct Behind;
    int write_slow(const char* p, std::size_t n);
    int write_out(const char* p, std::size_t n);
    int spill();  // a full buffer out: to the writing thread, or written
    int drain();  // waits until the writing thread has written what it was given
    void write_blocks();  // the writing thread
    int fd_;
    bool owns_;
    bool printer_ = false;
    bool may_lose_reader_ = false;  // a pipe or a socket
    std::size_t used_ = 0;
    int error_ = 0;  // errno of the first failed write
    std::unique_ptr<char[]> buf_;
    std::string* copy_ = nullptr;
    std::size_t copied_ = 0;  // bytes of the buffer already in *copy_
    std::unique_ptr<Behind> behind_;
};

// Records with carriage control, rendered as a line printer prints them:
//   ' ' advance to the next line,  '0' one blank line first,  '1' form feed,
//   '+' back to column 1 of the same line (overprint).
// The carriage-control character itself is not printed. A record whose first character is
// none of these (or an empty record) advances one line and is printed whole, first
// character included. Every printed line ends with a line feed once the next record (or
// the end of output) shows that no overprint follows.
class DeviceOutput {
public:
    DeviceOutput(int fd, bool owns_fd);
    ~DeviceOutput();  // ends the last line and flushes
    DeviceOutput(const DeviceOutput&) = delete;
    DeviceOutput& operator=(const DeviceOutput&) = delete;

    int put_record(std::string_view record);
    // A record built in place, for a record whose first character `control` is known
    // before the rest: start_record writes what that character stands for and returns
    // where the record's column 0 would go; the caller writes the record's columns from
    // printed_from(control) on, up to `length`, and finish_record(end) takes them. nullptr
    // when the buffer has no room (put_record then does it).
    char* start_record(char control, std::size_t length);
    void finish_record(const char* end) {
        out_.advance_to(end);
        line_open_ = true;
    }
    // The first column printed: 1 after a carriage-control character, else 0.
    static std::size_t printed_from(char control) {
        return control == ' ' || control == '0' || control == '1' || control == '+' ? 1 : 0;
    }
    int flush() { return out_.flush(); }
    // Ends the line printed last, if it is still open (the line feed the next record or
    // the end of output would give it), and flushes.
    int end_line();
    // The operator's Enter key already ended the line on the terminal: the next record
    // need not advance again.
    void line_ended_by_echo() { line_open_ = false; }
    int fd() const { return out_.fd(); }
    void serve_as_printer() { out_.serve_as_printer(); }
    // See OutputStream::write_behind; nothing changes while another device output writes
    // to the same file (the order of their records must stay as it is).
    void write_behind();
    void copy_to(std::string* copy) { out_.copy_to(copy); }
    void update_copy() { out_.update_copy(); }

private:
    int put_record_slowly(std::string_view record);
    OutputStream out_;
    bool line_open_ = false;  // a line has been printed and not yet ended
};

// Standard output as a device; one object shared by every unit on it.
std::shared_ptr<DeviceOutput> console_output();
// The printer, created afresh (truncated) unless it is already connected; errno on failure.
std::shared_ptr<DeviceOutput> printer_output(int& error);
// Flushes every device output that is alive (before the keyboard is read, at exit).
void flush_devices();

// Before a stop report: when standard output is a terminal, ends its open line (a prompt
// still waiting for the operator), so that the report starts on a line of its own. The
// bytes of standard output are the same either way, only written sooner.
void end_screen_line_at_terminal();

// Writes `text` to standard error at once and whole (a stop report).
void write_standard_error(std::string_view text);

// Lines from a file descriptor: LF or CR LF end a line; a last line without LF counts.
class LineInput {
public:
    static constexpr std::size_t kMaxLine = 1024;
    enum class Result { Line, End, TooLong, Error };

    LineInput(int fd, bool owns_fd);
    ~LineInput();
    LineInput(const LineInput&) = delete;
    LineInput& operator=(const LineInput&) = delete;

    // On Line, `line` views the record (valid until the next call); on Error, `error` is
    // the errno value. TooLong: the line exceeded kMaxLine (the rest of it is skipped).
    Result next(std::string_view& line, int& error);
    int fd() const { return fd_; }
    // Input from a regular file never waits for anyone: nobody has to see the output
    // written so far before it is read.
    bool never_waits() const { return regular_file_; }
    // Whether the input is a terminal (an operator at a keyboard).
    bool is_terminal() const { return terminal_; }

private:
    int fill(int& error);  // bytes added; 0 at end of file, -1 on error
    int fd_;
    bool owns_;
    bool at_end_ = false;
    bool regular_file_ = false;
    bool terminal_ = false;
    std::size_t begin_ = 0, end_ = 0;
    std::unique_ptr<char[]> buf_;
    static constexpr std::size_t kCapacity = 1 << 16;
};

// Standard input as a device; one object shared by every unit on it.
std::shared_ptr<LineInput> console_input();
// Forgets standard input's device (what it has buffered, that it met the end): units
// connected to the console afterwards read file descriptor 0 afresh. For a program run
// more than once in one process; units already connected keep the old one.
void reset_console_input();

// Before a record is read from a device: flushes the device outputs (flush_devices), so
// that the prompt is seen before the keyboard waits. Input that never waits needs it only
// when two device outputs write to one file, whose order of lines the flushes keep.
void flush_devices_before(const LineInput& in);

// Opens a disk file for reading; errno on failure.
std::unique_ptr<LineInput> open_disk_input(const std::string& path, int& error);

// Output to a disk file through a temporary file beside it.
class DiskOutput {
public:
    // Creates the temporary file; errno on failure.
    static std::unique_ptr<DiskOutput> create(const std::string& path, int& error);
    ~DiskOutput();  // without commit: the temporary file is removed

    int put_record(std::string_view record) {
        if (int e = out_->write(record.data(), record.size())) return e;
        return out_->write("\r\n", 2);
    }
    // Flushes, closes and renames the temporary file over the target.
    int commit();
    // Removes the temporary file; the target is untouched.
    void abandon();
    const std::string& temp_path() const { return temp_; }

private:
    DiskOutput(std::string path, std::string temp, int fd);
    std::string path_, temp_;
    std::unique_ptr<OutputStream> out_;
};

}  // namespace platform::console
