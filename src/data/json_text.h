#pragma once

#include <string>
#include <string_view>

/// Appends text as a JSON string: quotes around it; `"` and `\` escaped with a backslash; newline,
/// carriage return, tab, backspace and form feed as \n \r \t \b \f; any other byte below 32 as
/// \u00XX (upper-case hex); every other byte as it is.
void AppendJsonString(std::string& out, std::string_view text);
