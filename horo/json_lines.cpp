#include "horo/json_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

#include "horo/usable_cores.h"

namespace horo {

namespace {

// Batches waiting or being written, per worker: enough that a worker seldom waits for the
// run, few enough that memory stays small (a person is some 30 KB with its line).
constexpr int kRingPerWorker = 3;

}  // namespace

JsonLines::JsonLines(int workers, int batch)
    : workers_wanted_(std::max(workers, 0)), batch_size_(static_cast<std::size_t>(std::max(batch, 1))) {}

JsonLines::~JsonLines() {
    stop_workers();
    if (out_ == nullptr || out_ == stdout) return;
    std::fclose(out_);
    ::unlink(temp_.c_str());  // not committed: the run stopped
}

int JsonLines::default_workers() {
    // As many as the cores (the run's own thread waits whenever the workers fall behind,
    // and its core is then theirs), at most four; none on a single core.
    const int cores = usable_cores();
    return cores <= 1 ? 0 : std::min(cores, 4);
}

bool JsonLines::open(const std::string& path) {
    if (path == "-") {
        out_ = stdout;
    } else {
        path_ = path;
        // An earlier file of that name is replaced only by a whole new one on disk (synced
        // before the rename, so that not even a power cut loses it) and keeps its mode.
        // A new name is not synced: 24 KB a person would make the disk, not the work, the
        // time of a batch, and a run that stops leaves no file at all.
        struct stat earlier {};
        replacing_ = ::stat(path.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode);
        std::random_device rd;
        for (int attempt = 0; attempt < 100 && out_ == nullptr; ++attempt) {
            temp_ = path + ".tmp" + std::to_string(rd() % 1000000);
            const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) return false;
            if (replacing_) (void)::fchmod(fd, earlier.st_mode & 07777);
            out_ = ::fdopen(fd, "w");
            if (out_ == nullptr) {
                const int e = errno;
                ::close(fd);
                ::unlink(temp_.c_str());
                errno = e;
                return false;
            }
            // Lines of 24 KB: written a megabyte at a time.
            std::setvbuf(out_, nullptr, _IOFBF, std::size_t{1} << 20);
        }
        if (out_ == nullptr) return false;
    }
    if (workers_wanted_ > 0) {
        ring_size_ = static_cast<std::size_t>(workers_wanted_ * kRingPerWorker);
        ring_ = std::make_unique<Batch[]>(ring_size_);
        for (std::size_t i = 0; i < ring_size_; ++i) ring_[i].people.resize(batch_size_);
        for (int i = 0; i < workers_wanted_; ++i) workers_.emplace_back([this] { work(); });
    }
    return true;
}

void JsonLines::format(Batch& b) {
    b.lines.clear();
    for (std::size_t i = 0; i < b.count; ++i) {
        const Person& p = b.people[i];
        json::write_person(b.lines, p.source, p.birth, p.chart ? &*p.chart : nullptr, p.errors,
                           p.warnings);
        b.lines.end_line();
    }
}

void JsonLines::put(std::string_view lines) {
    if (std::fwrite(lines.data(), 1, lines.size(), out_) != lines.size() && write_errno_ == 0)
        write_errno_ = errno != 0 ? errno : EIO;
    // A person at a time: the line goes out whole, now, for whoever reads it as it comes.
    if (batch_size_ == 1 && std::fflush(out_) != 0 && write_errno_ == 0)
        write_errno_ = errno != 0 ? errno : EIO;
}

void JsonLines::write_person(const json::Source& source, const BirthData& birth,
                             const Chart* chart, const std::vector<input::FieldIssue>& errors,
                             const std::vector<input::FieldIssue>& warnings) {
    if (workers_.empty()) {
        line_.clear();
        json::write_person(line_, source, birth, chart, errors, warnings);
        line_.end_line();
        put(line_.text());
        return;
    }
    // filled_ and filling_ change only here and in commit: no lock is needed to read them.
    Batch& b = ring_[filled_ % ring_size_];
    if (filling_ == 0) {
        // A new batch: wait until its place in the ring has been written out.
        std::unique_lock lock(mutex_);
        space_ready_.wait(lock, [this] { return filled_ - put_ < ring_size_; });
    }
    Person& p = b.people[filling_++];
    p.source = source;
    p.birth = birth;
    if (chart != nullptr)
        p.chart = *chart;
    else
        p.chart.reset();
    p.errors = errors;
    p.warnings = warnings;
    if (filling_ == batch_size_) {
        std::unique_lock lock(mutex_);
        hand_over(lock);
    }
}

// The batch being filled goes to the workers.
void JsonLines::hand_over(std::unique_lock<std::mutex>&) {
    Batch& b = ring_[filled_ % ring_size_];
    b.count = filling_;
    b.state = Batch::State::Filled;
    filling_ = 0;
    ++filled_;
    work_ready_.notify_one();
}

void JsonLines::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_ready_.wait(lock, [this] { return stopping_ || taken_ < filled_; });
        if (taken_ == filled_) return;  // stopping, and nothing is left
        Batch& b = ring_[taken_++ % ring_size_];
        lock.unlock();
        format(b);
        lock.lock();
        b.state = Batch::State::Formatted;
        if (!putting_) write_ready(lock);
    }
}

// Writes the finished batches that are next in order; one worker at a time does it, the
// others go on formatting.
void JsonLines::write_ready(std::unique_lock<std::mutex>& lock) {
    putting_ = true;
    while (put_ < filled_) {
        Batch& b = ring_[put_ % ring_size_];
        if (b.state != Batch::State::Formatted) break;
        lock.unlock();
        put(b.lines.text());
        lock.lock();
        b.state = Batch::State::Free;
        ++put_;
        space_ready_.notify_one();
    }
    putting_ = false;
    if (put_ == filled_) all_put_.notify_all();
}

void JsonLines::stop_workers() {
    if (workers_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
}

bool JsonLines::commit() {
    if (out_ == nullptr) return true;
    if (!workers_.empty()) {
        std::unique_lock lock(mutex_);
        if (filling_ > 0) hand_over(lock);
        all_put_.wait(lock, [this] { return put_ == filled_; });
    }
    stop_workers();
    std::FILE* out = out_;
    out_ = nullptr;
    if (out == stdout) {
        if (std::fflush(stdout) != 0) return false;
        errno = write_errno_;
        return write_errno_ == 0;
    }
    const bool written = write_errno_ == 0 && std::fflush(out) == 0 &&
                         (!replacing_ || ::fsync(::fileno(out)) == 0);
    const int e = write_errno_ != 0 ? write_errno_ : errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed || ::rename(temp_.c_str(), path_.c_str()) != 0) {
        const int failure = !written ? e : errno;
        ::unlink(temp_.c_str());
        errno = failure;
        return false;
    }
    return true;
}

}  // namespace horo
