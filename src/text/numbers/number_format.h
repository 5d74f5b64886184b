// The number texts the program writes: the results columns ("#0.0000"), the graph labels
// ("#0.0", "##0") and the seconds of the timing report. Locale-free digits, then the user's
// decimal separator; never grouped, never a leading blank.
#pragma once

#include <string>

// A fixed number of decimals, at least one digit before the separator, rounded from the exact
// binary value. A value that rounds to zero has no minus sign.
std::string FormatFixed(double value, int decimals, char separator);

inline std::string Format4(double value, char separator) {
    return FormatFixed(value, 4, separator);
}
inline std::string Format1(double value, char separator) {
    return FormatFixed(value, 1, separator);
}
inline std::string Format0(double value, char separator) {
    return FormatFixed(value, 0, separator);
}

// A value in physical units (N·m, A, rpm, s), whose size the motor sets: four significant
// digits, but never fewer decimals than none nor more than four ("15235", "91,64", "0,0123").
std::string FormatPhysical(double value, char separator);

// The text of a double for scripts and spreadsheets: '.' and 17 significant digits (trailing
// zeros dropped), so it reads back as the same double.
std::string FormatRoundTrip(double value);

// The standard text of a single-precision number: at most 7 significant digits, trailing zeros
// dropped, an exponent ("1E+07", "1E-05") only for very large or very small magnitudes.
std::string FormatSingle(float value, char separator);
