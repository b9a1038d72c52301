#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/number_text.h"

/// The text of a list element for logs and list texts: numbers in their shortest form, texts
/// as they are, anything else through its stream operator.
template <class T>
std::string ElementText(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return engine::text::ShortestText(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << std::boolalpha << value;
        return out.str();
    }
}
