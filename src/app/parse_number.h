#pragma once

#include <charconv>
#include <string>

/// Reads the whole text as a number of type T; false when any of it is not part of one or the
/// value does not fit.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
