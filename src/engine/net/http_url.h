#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

/// True for an absolute http:// or https:// URL (scheme in any case) with a host (a name or a
/// bracketed IPv6 address), a port, when given, from 1 to 65535, and no space or control
/// character.
bool IsHttpUrl(std::string_view url);

/// A URL setting: the command-line value when given, else the environment variable, else none;
/// empty counts as none. Throws std::invalid_argument naming the option or variable when the
/// value is not such a URL.
std::optional<std::string> ResolveUrlSetting(std::optional<std::string_view> cliValue,
                                             std::string_view option, const char* variable);

}  // namespace engine::net
