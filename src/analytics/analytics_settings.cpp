#include "analytics/analytics_settings.h"

#include <cstdlib>
#include <stdexcept>

namespace analytics {
namespace {

struct Source {
    std::string_view name;
    std::string value;
};

std::optional<Source> Pick(std::optional<std::string_view> cli, std::string_view option,
                           const char* variable) {
    if (cli && !cli->empty()) return Source{option, std::string(*cli)};
    const char* env = std::getenv(variable);
    if (env && *env) return Source{variable, env};
    return std::nullopt;
}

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

void CheckUrl(const Source& s) {
    std::string_view url = s.value;
    size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "http://")) schemeEnd = 7;
    if (StartsWithNoCase(url, "https://")) schemeEnd = 8;
    std::string_view rest = url.substr(schemeEnd);
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (schemeEnd == 0 || host.empty() || host.front() == ':' || HasSpaceOrControl(url)) {
        throw std::invalid_argument(std::string(s.name) + ": '" + s.value +
                                    "' is not an http:// or https:// URL with a host");
    }
}

void CheckProxy(const Source& s) {
    for (char c : s.value) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-';
        if (!ok) {
            throw std::invalid_argument(std::string(s.name) + ": '" + s.value +
                                        "' is not a host name (the proxy port is always 8888)");
        }
    }
}

}  // namespace

AnalyticsSettings ResolveAnalyticsSettings(std::optional<std::string_view> cliUrl,
                                           std::optional<std::string_view> cliProxy) {
    AnalyticsSettings settings;
    if (auto url = Pick(cliUrl, "--analytics-url", "HOOPDROP_ANALYTICS_URL")) {
        CheckUrl(*url);
        settings.gatewayUrl = std::move(url->value);
    }
    if (auto proxy = Pick(cliProxy, "--analytics-proxy", "HOOPDROP_ANALYTICS_PROXY")) {
        CheckProxy(*proxy);
        settings.proxyServer = std::move(proxy->value);
    }
    return settings;
}

}  // namespace analytics
