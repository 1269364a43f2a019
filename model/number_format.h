#pragma once

#include <string>

/// The "0.000" form: three decimals, correctly rounded, a period, never "-0.000".
std::string FormatFixed3(double value);

/// The "0" form: a whole number, correctly rounded, no sign for a result of zero.
std::string FormatWhole(double value);

/// The general form of heights and message numbers: " 1", " 2.5", " .25", "-.5", " 1E+15".
std::string FormatGeneral(double value);
