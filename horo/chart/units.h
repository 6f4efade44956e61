// The units of the formatted record engine that horo connects: the driver opens them, the
// dialogue and the report write and read through them.
#pragma once

namespace horo {

constexpr int kKeyboardUnit = 1;
constexpr int kPrinterUnit = 2;
constexpr int kScreenUnit = 3;

}  // namespace horo
