#pragma once

#include <string_view>

namespace analytics {

/// The few formatting rules of a culture that event texts depend on. Formatting never reads
/// the device's locale, so a device language cannot turn "1.5" into "1,5".
struct CultureInfo {
    std::string_view name;
    char decimalSeparator;
    char timeSeparator;
};

}  // namespace analytics
