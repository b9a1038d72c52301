#pragma once

#include <charconv>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

/// The text of a list element for logs and list texts: numbers in their shortest form, texts
/// as they are, anything else through its stream operator.
template <class T>
std::string ElementText(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << std::boolalpha << value;
        return out.str();
    }
}
