#pragma once
// Conversions between numbers and their texts under fixed format settings.

#include "platform/format_settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvane {

// A date and time as days since 30 December 1899, the fraction being the time of day.
struct TDateTime {
    double Value = 0.0;
    bool operator==(const TDateTime&) const = default;
};

// Writes a float in general form with at most 15 significant digits: fixed notation for 0 and for
// magnitudes from 0.0001 with at most 15 digits before the separator, scientific notation ("1.5E-7",
// "1E15") otherwise; trailing zeros dropped, no thousands separators.
std::string FloatToStr(double AValue, const TFormatSettings& AFormat = DefaultFormatSettings());

// Reads a 32-bit integer: optional sign, then decimal digits, or hexadecimal digits after "0x", "0X",
// "x", "X" or "$" (the 32-bit pattern read as signed). Nothing may follow the digits.
bool TryStrToInt(std::string_view AText, int32_t& AValue);

// Reads a 64-bit integer with the same syntax as TryStrToInt.
bool TryStrToInt64(std::string_view AText, int64_t& AValue);

// Reads a float: optional sign, digits with at most one decimal separator of AFormat, optional
// exponent ("E" or "e", optional sign, digits). Thousands separators are refused.
bool TryStrToFloat(std::string_view AText, double& AValue, const TFormatSettings& AFormat = DefaultFormatSettings());

// The date in the short date form, a blank and the time in the long time form; the time is left out
// at exactly midnight.
std::string DateTimeToStr(TDateTime AValue, const TFormatSettings& AFormat = DefaultFormatSettings());

} // namespace tarvane
