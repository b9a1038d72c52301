/*
 * Looks a setting up on the command line first and in the environment second, and records which of
 * the two supplied it.
 */
#include "engine/core/setting.h"

#include <cstdlib>

namespace engine {

std::optional<SettingValue> ReadSetting(std::optional<std::string_view> cliValue,
                                        std::string_view option, const char* variable) {
    if (cliValue && !cliValue->empty())
        return SettingValue{std::string(option), std::string(*cliValue)};
    const char* env = std::getenv(variable);
    if (env && *env) return SettingValue{variable, env};
    return std::nullopt;
}

}  // namespace engine
