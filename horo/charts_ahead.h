// ChartsAhead: the records of a batch run, each with its chart computed by worker threads
// ahead of the one being printed. The time stage, the planets and the chart are functions
// of the record alone; the printing (and the screen, the listener, the JSON) stays on the
// caller's thread, in the order of the records, and so is the same as without the workers.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "horo/chart/chart.h"
#include "horo/input/birth_record.h"

namespace horo {

class ChartsAhead {
public:
    struct Record {
        input::ReadRecord read;
        BirthData person;
        std::optional<Chart> chart;  // for a record without errors
    };

    // `workers` threads compute the charts, at most `depth` records ahead; with no workers
    // each chart is computed just before its record is handed on.
    explicit ChartsAhead(int workers = default_workers(), std::size_t depth = 64);
    ~ChartsAhead();
    ChartsAhead(const ChartsAhead&) = delete;
    ChartsAhead& operator=(const ChartsAhead&) = delete;

    // Two workers where the machine has the cores: computing takes two thirds of the time
    // printing does.
    static int default_workers();

    // Reads the records (`next` fills one, false at the end), makes each a person (`person`)
    // and hands each, its chart computed, to `each`, in order.
    void run(const std::function<bool(input::ReadRecord&)>& next,
             const std::function<BirthData(const input::ReadRecord&)>& person,
             const std::function<void(const Record&)>& each);

private:
    static void compute(Record& r);
    void work();

    int workers_wanted_;
    std::size_t depth_;
    std::unique_ptr<Record[]> ring_;
    std::unique_ptr<bool[]> done_;  // guarded by mutex_
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable work_ready_, record_done_;
    std::uint64_t published_ = 0, claimed_ = 0;
    std::uint64_t awaited_ = UINT64_MAX;  // the record the caller waits for
    bool stopping_ = false;
};

}  // namespace horo
