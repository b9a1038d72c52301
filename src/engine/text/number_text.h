#pragma once

#include <charconv>
#include <string>

namespace engine::text {

enum class NumberStyle {
    /// Fixed or scientific ("1e+20"), whichever is shorter; fixed on a tie.
    General,
    /// Always fixed ("100000000000000000000").
    Fixed,
};

/// The shortest text that reads back as exactly value, as std::to_chars writes it (with no
/// precision). Written by hand because the web toolchain's library has only the whole-number
/// forms; every platform uses this one so that the texts are the same everywhere.
std::string ShortestText(double value, NumberStyle style = NumberStyle::General);
std::string ShortestText(float value, NumberStyle style = NumberStyle::General);

/// std::from_chars of a floating-point number in the general format: an optional '-', digits
/// with an optional point and exponent, or inf, infinity, nan; no spaces, no '+'. A value too
/// large or too small for the type is result_out_of_range and leaves value as it was.
std::from_chars_result ReadNumber(const char* first, const char* last, double& value);
std::from_chars_result ReadNumber(const char* first, const char* last, float& value);

}  // namespace engine::text
