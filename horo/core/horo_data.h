// The units of the formatted record engine that every part of horo writes and reads,
// and the types of its tables.
#pragma once

#include <cstdint>

#include "fmtio/fmtio.h"
#include "common/table.h"
#include "horo/chart/stages.h"

namespace horo {

using suite::Table;

using fmtio::TextCell;

// Units of the formatted record engine.
constexpr int kKeyboardUnit = 1;
constexpr int kPrinterUnit = 2;
constexpr int kScreenUnit = 3;

}  // namespace horo
