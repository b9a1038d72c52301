#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/analytics_event_logger.h"
#include "analytics/analytics_settings.h"

namespace engine::net {
class HttpClient;
}

namespace analytics {

/// Posts batches of event lines to the analytics gateway. Safe from any thread.
class AnalyticsApi {
public:
    static constexpr std::string_view TAG = "Analytics - Sender";
    /// Told whether the gateway accepted the batch (any 2xx status).
    using Completion = std::function<void(bool succeeded)>;

    /// The shared client takes the reply cap and request time-out of limits.
    explicit AnalyticsApi(const AnalyticsLimits& limits = {});
    ~AnalyticsApi();
    AnalyticsApi(const AnalyticsApi&) = delete;
    AnalyticsApi& operator=(const AnalyticsApi&) = delete;

    /// The absolute URL batches are posted to; absent or empty means none, and nothing is sent.
    void SetAnalyticsGatewayUrl(std::optional<std::string> url);
    std::optional<std::string> AnalyticsGatewayUrl() const;
    /// The host name of an HTTP proxy, or absent; read when the shared client is built.
    void SetProxyServer(std::optional<std::string> server);
    std::optional<std::string> ProxyServer() const;
    /// Replaces the shared client, for instance with one of a shorter time-out.
    void SetHttpClient(std::shared_ptr<engine::net::HttpClient> httpClient);
    /// The shared client, built on first use: the limits' time-out and reply cap, and the proxy
    /// "http://" + server + ":8888" when a proxy server is set.
    std::shared_ptr<engine::net::HttpClient> DefaultZarnikAnalyticsHttpClient();
    /// The publisher services' debug log of sent batches, or none.
    void SetEventLogger(std::shared_ptr<AnalyticsEventLogger> eventLogger);

    /// Posts "[" + events joined with "," + "]" as UTF-8 JSON without waiting, and calls
    /// complete(succeeded) once, on the HTTP client's thread, when the exchange has ended.
    /// The status alone decides: a reply body cut at the cap does not fail a 2xx. The first
    /// failure is a warning, and so is the gateway's return (the limits' sendsAcceptedToBeBack
    /// batches accepted in a row); the failures in between are debug messages.
    void SendEvents(std::vector<std::string> events, Completion complete);

private:
    struct Reachability;

    const std::chrono::milliseconds requestTimeout_;
    const std::size_t maxReplyBytes_;
    // Shared with completions, which may run after this sender is gone.
    const std::shared_ptr<Reachability> reachability_;
    mutable std::mutex mutex_;
    std::optional<std::string> gatewayUrl_;
    std::optional<std::string> proxyServer_;
    std::shared_ptr<engine::net::HttpClient> client_;
    std::shared_ptr<AnalyticsEventLogger> eventLogger_;
};

}  // namespace analytics
