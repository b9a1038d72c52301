#pragma once

#include <charconv>
#include <string>
#include <type_traits>

#include "engine/text/number_text.h"

/// Reads the whole text as a number of type T; false when any of it is not part of one or the
/// value does not fit.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = engine::text::ReadNumber(text.data(), end, out);
    } else {
        result = std::from_chars(text.data(), end, out);
    }
    auto [ptr, ec] = result;
    return ec == std::errc() && ptr == end;
}
