#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analytics/culture_info.h"

namespace analytics::json {

/// Appends text as a JSON string: quoted, with the quotation mark, the reverse solidus and
/// control characters escaped. Bytes that are not well-formed UTF-8 become U+FFFD, so that the
/// result is always valid JSON whatever the text held.
void AppendString(std::string& out, std::string_view text);

/// Appends a 32-bit float with the pattern "0.##": at most two decimals, rounded half away from
/// zero, no trailing zeros, the culture's decimal point, no grouping, no exponent; a value that
/// rounds to zero is "0". Not-a-number and infinities, which JSON cannot hold, give "null".
void AppendFloatTwoDecimals(std::string& out, float value, const CultureInfo& culture);

/// Appends a 64-bit float in the general format: the shortest text that reads back as the same
/// value ("0.1", "1E+20", "1E-05"). Non-finite values give "null".
void AppendDouble(std::string& out, double value, const CultureInfo& culture);

void AppendInteger(std::string& out, std::int64_t value);
void AppendInteger(std::string& out, std::uint64_t value);

/// Appends the default text form of a float: the shortest text that reads back as the same
/// value ("0.1", "1E+20"), or "NaN", "Infinity", "-Infinity". Not JSON: callers quote it.
void AppendFloatText(std::string& out, float value, const CultureInfo& culture);
void AppendDoubleText(std::string& out, double value, const CultureInfo& culture);

}  // namespace analytics::json
