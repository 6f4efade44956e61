// Arithmetic faults of the batch computation. They arise only from nonsensical input (a full
// circle of 0, constants that make a distance vanish, numbers beyond the range of a 64-bit
// real) and stop the program with a report naming the fault, as the original run-time
// system did, instead of letting a NaN or an infinity reach XYZ2.DAT.
#pragma once

#include <stdexcept>
#include <string>

namespace ephem {

class ArithmeticFault : public std::runtime_error {
public:
    // fault: "division by zero", "overflow", "square root of a negative number", ...;
    // where: the routine and the quantity.
    ArithmeticFault(const std::string& fault, const std::string& where);
    // "? Error: Arithmetic fault: <fault> in <where>"
    std::string report() const;
};

// Exit status of a stop on an arithmetic fault (an I/O error stop is fmtio::kExitIoError).
inline constexpr int kExitArithmeticFault = 3;

// Checked operations: each throws ArithmeticFault where the processor would have trapped.
double checked_div(double num, double den, const char* where);
double checked_sqrt(double x, const char* where);
double checked_asin(double x, const char* where);
double checked_acos(double x, const char* where);
// Throws unless x is finite (an overflow or an invalid operation reached x).
double checked_finite(double x, const char* where);

}  // namespace ephem
