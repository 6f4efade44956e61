// The units of the formatted record engine that every part of horo writes and reads,
// and the types of its tables.
#pragma once

#include <cstdint>

#include "fmtio/fmtio.h"
#include "common/table.h"
#include "horo/chart/stages.h"
#include "horo/chart/units.h"

namespace horo {

using suite::Table;

using fmtio::TextCell;

}  // namespace horo
