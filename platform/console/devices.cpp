// POSIX implementation of the console, printer and disk-file devices.
#include "platform/console/devices.h"
#include "platform/console/writes.h"

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::console {

namespace {

// Carries records to the screen and printer, writes disk files and reads input lines, all on POSIX
// file descriptors. DeviceOutput turns a record's first character into line controls and puts the
// text in an OutputStream buffer, which is written when full or flushed, on request by a second
// thread. Live devices stand in one list, so that prompts can be flushed before input is read and
// two outputs on one file are noticed. A line's newline is held back until the next record,
// end_line or the destructor. Disk output goes to a temporary file that takes the real name on
// commit.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Raises only `a` to upper case, so `b` must be given in capitals: "con" matches "CON", but not
// the other way round.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != b[i]) return false;
    return true;
}

// Every live device output, so that all can be flushed before the keyboard is read.
// A plain pointer list: it must outlive any static that holds a device.
struct Registered {
    DeviceOutput* device;
    dev_t file_device;  // the file written, to find two outputs on one file
    ino_t file;
    Registered* next;
};
// No lock guards this list or the flag below, so devices must be made, destroyed and flushed on
// one thread. The writing threads touch neither.
Registered* g_devices = nullptr;

// Whether two live device outputs write to one file.
bool g_outputs_share_a_file = false;

// Works the flag out afresh after each change of the list, so it falls back to false when one of
// two sharers goes.
void note_shared_files() {
    g_outputs_share_a_file = false;
    for (Registered* a = g_devices; a != nullptr; a = a->next)
        for (Registered* b = a->next; b != nullptr; b = b->next)
            if (a->file_device == b->file_device && a->file == b->file) g_outputs_share_a_file = true;
}

}  // namespace

// Drops one trailing colon: "lpt1:" is the printer, but "CON::" keeps a colon and is no device.
Device device_named(std::string_view name) {
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    if (same_name(name, "CON")) return Device::Console;
    if (same_name(name, "LPT1") || same_name(name, "PRN")) return Device::Printer;
    return Device::None;
}

// ---- OutputStream ----

OutputStream::OutputStream(int fd, bool owns_fd)
    : fd_(fd), owns_(owns_fd), buf_(new char[kCapacity]) {}

OutputStream::~OutputStream() { close(); }

// Writing to a pipe or socket whose reader has gone raises SIGPIPE, which by default ends the
// process, so these get the other writer. Call this before write_behind, as the writing thread
// reads both flags without a lock.
void OutputStream::serve_as_printer() {
    printer_ = true;
    struct stat st {};
    may_lose_reader_ =
        fd_ >= 0 && ::fstat(fd_, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

int OutputStream::write_out(const char* p, std::size_t n) {
    const int e = may_lose_reader_ ? write_all_without_sigpipe(fd_, p, n) : write_all(fd_, p, n);
    if (e != 0 && printer_) note_printer_fault("cannot write to it", e);
    return e;
}

// The block the writing thread has been given, or is writing, and what became of it.
struct OutputStream::Behind {
    // Guards size, pending, stopping and error. While pending is true the block belongs to the
    // writing thread, otherwise to the caller.
    std::mutex mutex;
    std::condition_variable changed;
    std::unique_ptr<char[]> block{new char[kCapacity]};
    std::size_t size = 0;
    bool pending = false;  // block holds bytes not yet written
    bool stopping = false;
    int error = 0;  // errno of the first failed write; nothing is written after it
    std::thread thread;
};

// behind_ is set before the thread starts because write_blocks uses it at once. The thread keeps
// `this`, so the stream must stay at its address.
void OutputStream::write_behind() {
    if (behind_ || fd_ < 0) return;
    behind_ = std::make_unique<Behind>();
    behind_->thread = std::thread([this] { write_blocks(); });
}

void OutputStream::write_blocks() {
    Behind& b = *behind_;
    std::unique_lock lock(b.mutex);
    for (;;) {
        b.changed.wait(lock, [&b] { return b.pending || b.stopping; });
        // Stopping counts only once no block is pending, so a block handed over before close is
        // still written.
        if (!b.pending) return;
        lock.unlock();
        // Reading error without the lock is sound because this thread alone changes it, and the
        // caller leaves block and size alone while pending is true.
        const int e = b.error != 0 ? b.error : write_out(b.block.get(), b.size);
        lock.lock();
        b.error = e;
        b.pending = false;
        b.changed.notify_all();
    }
}

// Empties buf_ for more text. With a writing thread it returns once the block is handed over, so a
// failed write is reported by a later call. One block at most is waiting: the next spill blocks
// until it is written.
int OutputStream::spill() {
    if (!behind_) return flush();
    if (error_ != 0 || used_ == 0) return error_;
    update_copy();
    Behind& b = *behind_;
    std::unique_lock lock(b.mutex);
    b.changed.wait(lock, [&b] { return !b.pending; });
    if (b.error != 0) return error_ = b.error;
    // The full buffer goes out and the written one comes back without copying; this works because
    // both hold kCapacity bytes.
    std::swap(buf_, b.block);
    b.size = used_;
    b.pending = true;
    b.changed.notify_all();
    used_ = 0;
    copied_ = 0;
    return 0;
}

// Waits for the block handed over and takes its error into error_, where it stays. Bytes still in
// buf_ are not written.
int OutputStream::drain() {
    if (!behind_) return error_;
    Behind& b = *behind_;
    std::unique_lock lock(b.mutex);
    b.changed.wait(lock, [&b] { return !b.pending; });
    if (error_ == 0) error_ = b.error;
    return error_;
}

// spill calls this only without a writing thread, and this calls spill only with one, so the two
// cannot call each other endlessly. After a first error nothing more is written and that error is
// returned again.
int OutputStream::flush() {
    if (behind_) {
        if (int e = spill()) return e;
        return drain();
    }
    if (error_ != 0 || used_ == 0) return error_;
    update_copy();
    error_ = write_out(buf_.get(), used_);
    used_ = 0;
    copied_ = 0;
    return error_;
}

int OutputStream::write_slow(const char* p, std::size_t n) {
    if (int e = spill()) return e;
    if (n >= kCapacity) {
        // The large piece is written on the caller's thread, so the writing thread must be
        // finished or the order of bytes could change.
        if (int e = drain()) return e;  // what was given first goes first
        if (copy_ != nullptr) copy_->append(p, n);
        return error_ = write_out(p, n);
    }
    std::memcpy(buf_.get(), p, n);
    used_ = n;
    return 0;
}

// The thread is joined before the descriptor is closed, since it writes to it. The first error is
// the one returned, yet the closing goes on regardless.
int OutputStream::close() {
    int e = flush();
    if (behind_) {
        {
            std::lock_guard lock(behind_->mutex);
            // Set under the mutex, or the thread could test it, miss the notification and wait for
            // ever.
            behind_->stopping = true;
        }
        behind_->changed.notify_all();
        behind_->thread.join();
        behind_.reset();
    }
    if (owns_ && fd_ >= 0) {
        if (::close(fd_) != 0 && e == 0) e = errno;
    }
    fd_ = -1;
    return e;
}

// ---- DeviceOutput ----

void DeviceOutput::write_behind() {
    // Outputs on one file must keep the order of their writes, which separate threads would not.
    if (!g_outputs_share_a_file) out_.write_behind();
}

DeviceOutput::DeviceOutput(int fd, bool owns_fd) : out_(fd, owns_fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {  // unknown: as if shared with every other
        st.st_dev = 0;
        st.st_ino = 0;
    }
    g_devices = new Registered{this, st.st_dev, st.st_ino, g_devices};
    note_shared_files();
}

DeviceOutput::~DeviceOutput() {
    if (line_open_) out_.put('\n');
    out_.flush();
    // Walks the links rather than the nodes, so removing the head needs no special case.
    for (Registered** r = &g_devices; *r != nullptr; r = &(*r)->next) {
        if ((*r)->device == this) {
            Registered* gone = *r;
            *r = gone->next;
            delete gone;
            break;
        }
    }
    note_shared_files();
}

// Afterwards no line is open, so the next record starts without a newline of its own.
int DeviceOutput::end_line() {
    if (line_open_) {
        line_open_ = false;
        if (int e = out_.put('\n')) return e;
    }
    return out_.flush();
}

int DeviceOutput::put_record(std::string_view record) {
    // The usual case: the control characters and the record fit the buffer.
    if (record.empty()) record = " ";  // an empty record advances one line
    char* const p = start_record(record[0], record.size());
    if (p == nullptr) return put_record_slowly(record);
    const std::size_t from = printed_from(record[0]);
    std::memcpy(p + from, record.data() + from, record.size() - from);
    finish_record(p + record.size());
    return 0;
}

// Reserves two bytes beyond the record for the controls. With a line open, " AB" stores a newline
// and returns that newline's place, so copying from offset 1 puts A just after it. With a control
// character the byte at the returned place is not the caller's to write.
char* DeviceOutput::start_record(char control, std::size_t length) {
    char* p = out_.reserve(length + 2);
    if (p == nullptr) return nullptr;
    const bool open = line_open_;
    switch (control) {
        case ' ':
            if (open) *p++ = '\n';
            break;
        case '0':
            // The first newline ends the open line and the second leaves a blank one.
            if (open) *p++ = '\n';
            *p++ = '\n';
            break;
        case '1':
            if (open) *p++ = '\n';
            *p++ = '\f';
            break;
        case '+':
            // Returns to the start of the same line, so the record prints over it.
            if (open) *p++ = '\r';
            break;
        default:  // not a carriage-control character: a new line, printed whole
            if (open) *p++ = '\n';
            return p;
    }
    return p - 1;  // column 0, the control character, is not printed
}

void flush_devices_before(const LineInput& in) {
    // Input that never waits needs no prompt shown first, so the flush is saved, unless two
    // outputs must keep their order in one file.
    if (!in.never_waits() || g_outputs_share_a_file) flush_devices();
}

// Any record, when the buffer is nearly full.
int DeviceOutput::put_record_slowly(std::string_view record) {
    // Must yield the same bytes as start_record, so change both switches together; put and write
    // can empty the buffer midway, which the reserved space cannot.
    std::string_view text = record.empty() ? record : record.substr(1);
    int e = 0;
    switch (record.empty() ? ' ' : record[0]) {
        case ' ':
            if (line_open_) e = out_.put('\n');
            break;
        case '0':
            if (line_open_) e = out_.put('\n');
            if (e == 0) e = out_.put('\n');
            break;
        case '1':
            if (line_open_) e = out_.put('\n');
            if (e == 0) e = out_.put('\f');
            break;
        case '+':
            if (line_open_) e = out_.put('\r');
            break;
        default:  // not a carriage-control character: a new line, printed whole
            if (line_open_) e = out_.put('\n');
            text = record;
            break;
    }
    if (e == 0) e = out_.write(text.data(), text.size());
    line_open_ = true;
    return e;
}

std::shared_ptr<DeviceOutput> console_output() {
    static std::shared_ptr<DeviceOutput> out = std::make_shared<DeviceOutput>(STDOUT_FILENO, false);
    return out;
}

void flush_devices() {
    for (Registered* r = g_devices; r != nullptr; r = r->next) r->device->flush();
}

void end_screen_line_at_terminal() {
    // Output redirected to a file or pipe gets no extra newline here.
    if (::isatty(STDOUT_FILENO) == 1) (void)console_output()->end_line();
}

void write_standard_error(std::string_view text) {
    (void)write_all(STDERR_FILENO, text.data(), text.size());
}

// ---- LineInput ----

LineInput::LineInput(int fd, bool owns_fd) : fd_(fd), owns_(owns_fd), buf_(new char[kCapacity]) {
    struct stat st {};
    regular_file_ = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    terminal_ = fd >= 0 && ::isatty(fd) == 1;
}

LineInput::~LineInput() {
    if (owns_ && fd_ >= 0) ::close(fd_);
}

// Moves the unread bytes to the front, which spoils any line view handed out earlier. The buffer
// must have room left, because a read of 0 bytes would look like the end of the input.
int LineInput::fill(int& error) {
    if (begin_ > 0) {
        std::memmove(buf_.get(), buf_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    for (;;) {
        ssize_t k = ::read(fd_, buf_.get() + end_, kCapacity - end_);
        if (k < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return -1;
        }
        end_ += static_cast<std::size_t>(k);
        return static_cast<int>(k);
    }
}

// The line returned points into the buffer and holds only until the next call. An overlong line is
// consumed up to its newline and reported once, so the following call starts on the next line.
LineInput::Result LineInput::next(std::string_view& line, int& error) {
    bool too_long = false;
    for (;;) {
        const char* b = buf_.get() + begin_;
        const void* nl = std::memchr(b, '\n', end_ - begin_);
        if (nl != nullptr) {
            std::size_t len = static_cast<const char*>(nl) - b;
            begin_ += len + 1;
            if (too_long) return Result::TooLong;
            // "ABC" ended by CR LF has len 4 here and becomes 3, so the CR does not count towards
            // kMaxLine.
            if (len > 0 && b[len - 1] == '\r') --len;
            if (len > kMaxLine) return Result::TooLong;
            line = std::string_view(b, len);
            return Result::Line;
        }
        if (at_end_) {
            // A last line without a newline is still delivered; the call after it finds len 0 and
            // returns End.
            std::size_t len = end_ - begin_;
            begin_ = end_;
            if (too_long) return Result::TooLong;
            if (len > 0 && b[len - 1] == '\r') --len;
            // A DOS text file may end with a Ctrl-Z; it is no record.
            if (len == 0 || (len == 1 && b[0] == '\x1a')) return Result::End;
            if (len > kMaxLine) return Result::TooLong;
            line = std::string_view(b, len);
            return Result::Line;
        }
        // The 1 leaves room for a CR after a line of exactly kMaxLine characters whose newline is
        // still unread.
        if (end_ - begin_ > kMaxLine + 1) {  // far too long: drop what we have, keep skipping
            too_long = true;
            begin_ = end_ = 0;
        }
        int k = fill(error);
        if (k < 0) return Result::Error;
        if (k == 0) at_end_ = true;
    }
}

namespace {
std::shared_ptr<LineInput>& console_input_slot() {
    static std::shared_ptr<LineInput> in;
    return in;
}
}  // namespace

std::shared_ptr<LineInput> console_input() {
    std::shared_ptr<LineInput>& in = console_input_slot();
    if (!in) in = std::make_shared<LineInput>(STDIN_FILENO, false);
    return in;
}

// Drops the buffered text and end-of-input state with the old object, unless someone else still
// holds it; the next console_input makes a new one.
void reset_console_input() { console_input_slot().reset(); }

std::unique_ptr<LineInput> open_disk_input(const std::string& path, int& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat st {};
    // Opening a directory for reading succeeds and only the read would fail, so it is refused
    // here.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = EISDIR;
        return nullptr;
    }
    error = 0;
    return std::make_unique<LineInput>(fd, true);
}

// ---- DiskOutput ----

DiskOutput::DiskOutput(std::string path, std::string temp, int fd)
    : path_(std::move(path)), temp_(std::move(temp)), out_(std::make_unique<OutputStream>(fd, true)) {}

DiskOutput::~DiskOutput() { abandon(); }

std::unique_ptr<DiskOutput> DiskOutput::create(const std::string& path, int& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error = EISDIR;
        return nullptr;
    }
    // This also leaves the old file's mode in st for the fchmod below.
    const bool existed = ::stat(path.c_str(), &st) == 0;
    // A file that may not be written is not replaced either (as a read-only file on DOS).
    if (existed && ::access(path.c_str(), W_OK) != 0) {
        error = errno;
        return nullptr;
    }
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "OUT" in process 812 the names run OUT.812-0.tmp, OUT.812-1.tmp and so on. Being in
        // the target's directory lets rename replace the target in one step; O_EXCL skips names
        // already taken.
        std::string temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".tmp";
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error = errno;
            return nullptr;
        }
        if (existed) (void)::fchmod(fd, st.st_mode & 07777);  // the replacement keeps the old mode
        error = 0;
        return std::unique_ptr<DiskOutput>(new DiskOutput(path, std::move(temp), fd));
    }
    error = EEXIST;
    return nullptr;
}

// The data is synced before the rename, so the path shows either its old content or the whole new
// one. On failure the temporary file goes and the old file stays.
int DiskOutput::commit() {
    if (temp_.empty()) return EBADF;
    int e = out_->flush();
    if (e == 0 && ::fsync(out_->fd()) != 0) e = errno;
    int c = out_->close();
    if (e == 0) e = c;
    if (e == 0 && ::rename(temp_.c_str(), path_.c_str()) != 0) e = errno;
    if (e != 0) ::unlink(temp_.c_str());
    // An empty temp_ marks the end: a second commit returns EBADF and the destructor has nothing
    // to remove.
    temp_.clear();
    return e;
}

// Closing may still write buffered text, but only to the temporary file, which is then removed;
// path_ is not touched.
void DiskOutput::abandon() {
    if (temp_.empty()) return;
    out_->close();
    ::unlink(temp_.c_str());
    temp_.clear();
}

}  // namespace platform::console
