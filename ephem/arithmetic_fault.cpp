/*
 * Wraps arithmetic whose result could be a NaN or an infinity, throwing an ArithmeticFault with
 * the caller's `where` text instead. Operands are tested before the root and arc functions run,
 * while a division is also judged by its quotient through checked_finite.
 */
#include "ephem/arithmetic_fault.h"

#include <cmath>

namespace ephem {

ArithmeticFault::ArithmeticFault(const std::string& fault, const std::string& where)
    : std::runtime_error(fault + " in " + where) {}

std::string ArithmeticFault::report() const {
    return std::string("? Error: Arithmetic fault: ") + what();
}

double checked_div(double num, double den, const char* where) {
    if (den == 0) throw ArithmeticFault("division by zero", where);
    // A NaN operand gets past the zero test and is caught here, as is a quotient too large, such
    // as 1e300 / 1e-300.
    return checked_finite(num / den, where);
}

double checked_sqrt(double x, const char* where) {
    // Tested first because x < 0 is false for a NaN.
    if (std::isnan(x)) throw ArithmeticFault("invalid operation", where);
    if (x < 0) throw ArithmeticFault("square root of a negative number", where);
    return std::sqrt(x);
}

double checked_asin(double x, const char* where) {
    if (std::isnan(x)) throw ArithmeticFault("invalid operation", where);
    if (std::fabs(x) > 1) throw ArithmeticFault("arcsine of a value beyond 1", where);
    return std::asin(x);
}

double checked_acos(double x, const char* where) {
    if (std::isnan(x)) throw ArithmeticFault("invalid operation", where);
    if (std::fabs(x) > 1) throw ArithmeticFault("arccosine of a value beyond 1", where);
    return std::acos(x);
}

double checked_finite(double x, const char* where) {
    if (std::isnan(x)) throw ArithmeticFault("invalid operation", where);
    if (std::isinf(x)) throw ArithmeticFault("overflow", where);
    return x;
}

}  // namespace ephem
