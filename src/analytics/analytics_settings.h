#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace analytics {

/// Where events are sent: the gateway URL (none: events are only recorded, and go out from a
/// later run that has one) and the host name of an optional HTTP proxy.
struct AnalyticsSettings {
    std::optional<std::string> gatewayUrl;
    std::optional<std::string> proxyServer;
};

/// Takes each setting from the command line value when given, else from the environment
/// (HOOPDROP_ANALYTICS_URL, HOOPDROP_ANALYTICS_PROXY), else none; empty counts as none. Throws
/// std::invalid_argument, naming the option or variable and the reason, when the URL is not an
/// absolute http:// or https:// URL with a host, or the proxy is not a bare host name.
AnalyticsSettings ResolveAnalyticsSettings(std::optional<std::string_view> cliUrl,
                                           std::optional<std::string_view> cliProxy = std::nullopt);

}  // namespace analytics
