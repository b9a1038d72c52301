/*
 * Resolves the gateway URL and proxy host from command line or environment, and leaves the limits
 * at their defaults. A bad value ends the call with an exception, so the caller gets no
 * half-filled settings.
 */
#include "analytics/analytics_settings.h"

#include <stdexcept>

#include "engine/core/setting.h"
#include "engine/net/http_url.h"

namespace analytics {
namespace {

void CheckProxy(const engine::SettingValue& s) {
    for (char c : s.value) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-';
        if (!ok) {
            throw std::invalid_argument(s.source + ": '" + s.value +
                                        "' is not a host name (the proxy port is always 8888)");
        }
    }
}

}  // namespace

AnalyticsSettings ResolveAnalyticsSettings(std::optional<std::string_view> cliUrl,
                                           std::optional<std::string_view> cliProxy) {
    AnalyticsSettings settings;
    settings.gatewayUrl =
        engine::net::ResolveUrlSetting(cliUrl, "--analytics-url", "HOOPDROP_ANALYTICS_URL");
    if (auto proxy =
            engine::ReadSetting(cliProxy, "--analytics-proxy", "HOOPDROP_ANALYTICS_PROXY")) {
        // Checked before the move, while the value is still there for the error message.
        CheckProxy(*proxy);
        settings.proxyServer = std::move(proxy->value);
    }
    return settings;
}

}  // namespace analytics
