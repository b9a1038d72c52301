#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A setting's value and where it came from (the option or the variable), for error messages.
struct SettingValue {
    std::string source;
    std::string value;
};

/// The command-line value when given and not empty, else the environment variable's when set
/// and not empty, else nothing.
std::optional<SettingValue> ReadSetting(std::optional<std::string_view> cliValue,
                                        std::string_view option, const char* variable);

}  // namespace engine
