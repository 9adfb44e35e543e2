// A text from a designer's field that reads as a number where one is wanted.
#pragma once

#include <string>
#include <string_view>

namespace Mitosa::Tools {

namespace ConvertableStringHelper {

/// Blanks, a sign and decimal digits; 0 when it is no number or does not fit.
int StringToInt(std::string_view value);
/// Blanks, a sign, a decimal point and an exponent, always with a point for decimals; 0 when it is no number.
float StringToFloat(std::string_view value);

}  // namespace ConvertableStringHelper

struct ConvertableString {
    std::string Data;

    explicit operator int() const { return ConvertableStringHelper::StringToInt(Data); }
    explicit operator float() const { return ConvertableStringHelper::StringToFloat(Data); }
};

}  // namespace Mitosa::Tools
