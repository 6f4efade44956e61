// The processors this run may use: those of its affinity mask (taskset, a container's
// cpuset), not all the machine has.
#pragma once

namespace horo {

int usable_cores();

}  // namespace horo
