#include "engine/net/http_url.h"

#include <stdexcept>

#include "engine/core/setting.h"

namespace engine::net {
namespace {

bool HasSpaceOrControl(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return true;
    }
    return false;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsHttpUrl(std::string_view url) {
    size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "http://")) schemeEnd = 7;
    if (StartsWithNoCase(url, "https://")) schemeEnd = 8;
    std::string_view rest = url.substr(schemeEnd);
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return schemeEnd != 0 && !host.empty() && host.front() != ':' && !HasSpaceOrControl(url);
}

std::optional<std::string> ResolveUrlSetting(std::optional<std::string_view> cliValue,
                                             std::string_view option, const char* variable) {
    std::optional<SettingValue> setting = ReadSetting(cliValue, option, variable);
    if (!setting) return std::nullopt;
    if (!IsHttpUrl(setting->value)) {
        throw std::invalid_argument(setting->source + ": '" + setting->value +
                                    "' is not an http:// or https:// URL with a host");
    }
    return std::move(setting->value);
}

}  // namespace engine::net
