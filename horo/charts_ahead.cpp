/*
 * A ring of records links the calling thread, which fills places and hands them on in order, with
 * workers that claim published places and compute their charts. Record n sits at n % depth_, and
 * the counters only grow within a run. The mutex guards counters and done flags; records are
 * computed outside it, since a claimed place belongs to one worker until its flag is set.
 */
#include "horo/charts_ahead.h"

#include <algorithm>

#include "horo/core/core.h"
#include "horo/core/derive_chart.h"
#include "horo/usable_cores.h"

namespace horo {

ChartsAhead::ChartsAhead(int workers, std::size_t depth)
    : workers_wanted_(std::max(workers, 0)), depth_(std::max<std::size_t>(depth, 1)),
      ring_(new Record[depth_]), done_(new bool[depth_]()) {}

ChartsAhead::~ChartsAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& t : workers_) t.join();
}

int ChartsAhead::default_workers() {
    // One core is left for the caller: 1 usable core gives 0 workers, 2 give 1, and 3 or more give
    // 2.
    return std::clamp(usable_cores() - 1, 0, 2);
}

void ChartsAhead::compute(Record& r) {
    // Places are reused, so a record with errors would otherwise keep the chart of an earlier one.
    r.chart.reset();
    if (!r.read.errors.empty()) return;
    const TimeResults times = time_stage(r.person);
    r.chart.emplace(derive_chart(r.person, times, compute_planets(times)));
}

void ChartsAhead::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_ready_.wait(lock, [this] { return stopping_ || claimed_ < published_; });
        // Stopping alone does not end a worker: records already published are computed first.
        if (claimed_ == published_) return;  // stopping
        const std::uint64_t n = claimed_++;
        lock.unlock();
        compute(ring_[n % depth_]);
        lock.lock();
        done_[n % depth_] = true;
        if (n == awaited_) record_done_.notify_one();
    }
}

void ChartsAhead::run(const std::function<bool(input::ReadRecord&)>& next,
                      const std::function<BirthData(const input::ReadRecord&)>& person,
                      const std::function<void(const Record&)>& each) {
    if (workers_wanted_ > 0 && workers_.empty())
        for (int i = 0; i < workers_wanted_; ++i) workers_.emplace_back([this] { work(); });
    std::uint64_t read = 0, handed = 0;
    bool more = true;
    for (;;) {
        // Read ahead as far as the ring allows, once it is half empty (a wake-up of the
        // workers for each record would cost more than it saves): the places of records
        // handed on are nobody's, their charts were done before.
        const std::uint64_t first = read;
        // With depth 64, reading resumes at 32 records outstanding and fills up to 64.
        if (read - handed <= depth_ / 2) {
            while (more && read - handed < depth_) {
                Record& r = ring_[read % depth_];
                if (!next(r.read)) {
                    more = false;
                    break;
                }
                r.person = person(r.read);
                ++read;
            }
        }
        if (read != first) {
            if (workers_.empty()) {
                for (std::uint64_t n = first; n < read; ++n) compute(ring_[n % depth_]);
            } else {
                std::lock_guard lock(mutex_);
                // Flags left from the previous lap must be cleared before publishing, or the wait
                // below would pass with the chart not yet computed.
                for (std::uint64_t n = first; n < read; ++n) done_[n % depth_] = false;
                published_ = read;
            }
            work_ready_.notify_all();
        }
        if (handed == read) return;
        if (!workers_.empty()) {
            std::unique_lock lock(mutex_);
            // Set under the lock that workers hold when they compare it, so the wake-up cannot be
            // missed.
            awaited_ = handed;
            record_done_.wait(lock, [this, handed] { return done_[handed % depth_]; });
            awaited_ = UINT64_MAX;
        }
        each(ring_[handed % depth_]);
        ++handed;
    }
}

}  // namespace horo
