/*
 * Counts the affinity mask's processors on Linux; otherwise takes the thread library's figure,
 * which may be 0.
 */
#include "horo/usable_cores.h"

#include <sched.h>

#include <thread>

namespace horo {

int usable_cores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace horo
