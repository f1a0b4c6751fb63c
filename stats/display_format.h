// Number texts as the views show them, in the manner of the classic Format
// function: "##0.0%", "0.00", "###,##0", "000000.000" and the like.
#pragma once

#include <string>
#include <string_view>

namespace kobuto {

// Formats value with a numeric pattern. '0' is a digit always shown, '#' a
// digit shown when needed, ',' in the whole part groups digits by three, '.'
// starts the fraction, a '%' anywhere multiplies by 100 and is shown. Other
// characters are copied. The value is rounded half away from zero at the shown
// precision; a result that rounds to zero never shows a minus sign.
std::string FormatNumber(double value, std::string_view pattern);

// A duration in days as whole minutes, rounded half away from zero ("4" for
// 3.5 minutes).
std::string FormatMinutes(double days);

// The rate numerator / denominator in its pattern; 0 in that pattern when the
// denominator is 0.
std::string FormatRate(double numerator, double denominator, std::string_view pattern);

}  // namespace kobuto
