#pragma once

#include <cctype>
#include <cmath>
#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>

/// Pieces of the names of parameterised cases. A case's name is part of its CTest name, so it
/// must say what the case is and never change between builds (the default printout of a
/// parameter is its bytes, heap addresses included).
namespace case_name {

/// Letters and digits kept, every other run of characters one '_'; "Empty" for nothing left.
inline std::string Part(std::string_view text) {
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "Empty" : name;
}

/// A whole number as letters and digits: -3 is "minus3".
template <std::integral T>
std::string Part(T value) {
    return (value < 0 ? "minus" : "") + std::to_string(value < 0 ? -static_cast<long long>(value)
                                                                 : static_cast<long long>(value));
}

/// A number as letters and digits: 0.25 is "0_25", -1.5 is "minus1_5".
inline std::string Part(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::fabs(value));
    return (value < 0 ? "minus" : "") + Part(std::string_view(text));
}

/// Joins pieces with '_'.
template <class... Pieces>
std::string Join(const Pieces&... pieces) {
    std::string name;
    ((name += (name.empty() ? "" : "_") + std::string(pieces)), ...);
    return name;
}

}  // namespace case_name
