// The --json output: one JSON object a line, to standard output or to a file that is
// written under a temporary name (created exclusively beside it) and renamed to its name
// only when the run ends normally, so that no half-written file ever has that name and an
// earlier file is never half-replaced.
//
// A person's line is some 24 KB of numbers and names, more work than computing and
// printing the person's sheets; so, when the machine has cores to spare, the lines are
// written by worker threads while the run goes on with the next people. People are handed
// over as copies of their values, a batch at a time (a wake-up of a thread costs as much
// as a few lines); the lines come out in the order of the people.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "horo/json/person_json.h"

namespace horo {

class JsonLines {
public:
    // `workers` threads write the lines, `batch` people at a time; with no workers each
    // line is written before write_person returns. With a batch of one, each line is
    // flushed as soon as it is written.
    explicit JsonLines(int workers = default_workers(), int batch = kBatch);
    ~JsonLines();
    JsonLines(const JsonLines&) = delete;
    JsonLines& operator=(const JsonLines&) = delete;

    // A worker for each core the run may use, at most four; none on a single core.
    static int default_workers();
    static constexpr int kBatch = 8;

    // Opens `path` ("-" standard output); false with errno set when it cannot.
    bool open(const std::string& path);
    bool is_open() const { return out_ != nullptr; }
    // The line of one person (`chart` null for a rejected one).
    void write_person(const json::Source& source, const BirthData& birth, const Chart* chart,
                      const std::vector<input::FieldIssue>& errors,
                      const std::vector<input::FieldIssue>& warnings);
    // Writes what is still waiting, flushes and puts the file in place; false with errno
    // set on failure.
    bool commit();

private:
    struct Person {
        json::Source source;
        BirthData birth;
        std::optional<Chart> chart;
        std::vector<input::FieldIssue> errors, warnings;
    };
    struct Batch {
        std::vector<Person> people;
        std::size_t count = 0;  // people in it, set when it is handed over
        json::JsonWriter lines;
        enum class State { Free, Filled, Formatted } state = State::Free;
    };

    static void format(Batch& b);
    void hand_over(std::unique_lock<std::mutex>& held);
    void put(std::string_view lines);
    void work();
    void write_ready(std::unique_lock<std::mutex>& lock);
    void stop_workers();

    std::FILE* out_ = nullptr;
    std::string path_, temp_;
    bool replacing_ = false;  // path_ names an earlier file
    int write_errno_ = 0;  // the first failure to write

    // Without workers: the one line, its space kept from person to person.
    json::JsonWriter line_;

    // With workers: a ring of batches. `filled_` counts the batches handed over, `taken_`
    // those a worker has started, `put_` those written out.
    int workers_wanted_;
    std::size_t batch_size_;
    std::vector<std::thread> workers_;
    std::unique_ptr<Batch[]> ring_;
    std::size_t ring_size_ = 0;
    std::mutex mutex_;
    std::condition_variable work_ready_, space_ready_, all_put_;
    std::uint64_t filled_ = 0, taken_ = 0, put_ = 0;
    std::size_t filling_ = 0;  // people in the batch being filled
    bool putting_ = false;  // a worker is writing finished lines out
    bool stopping_ = false;
};

}  // namespace horo
