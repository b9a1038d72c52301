#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace analytics {

/// What event tracking may take of memory, disk and network, whatever the backlog or the gateway.
struct AnalyticsLimits {
    /// The most of a gateway's reply kept: its status alone decides, so a longer body is cut.
    std::size_t maxReplyBytes = 64 * 1024;
    /// The most one request may take, connecting included: well below the longest retry delay
    /// (90 s), so a hung request soon frees its connection for the other files.
    std::chrono::milliseconds requestTimeout{std::chrono::seconds(10)};
    /// Batches the gateway must accept in a row, after a failure, to count as back: one that
    /// refuses a share of them stays one warning instead of two for each refusal.
    int sendsAcceptedToBeBack = 10;
    /// The oldest files a pass takes up (of those due); the others wait for the next passes, so
    /// a pass's memory does not grow with the backlog.
    int maxFilesPerPass = 1000;
    /// Files whose batch is in flight at once. Fewer than the HTTP client's 8 connections to a
    /// host, so a request never queues for a connection while its time-out runs.
    int maxFilesInFlight = 4;
    /// Bytes of event files in flight at once; a single file is let through when none is.
    std::uint64_t maxBytesInFlight = 4 * 1024 * 1024;
    /// A file larger than this (51 events of 80 KB) cannot be an events file: it is set aside.
    std::uint64_t maxFileBytes = 4 * 1024 * 1024;
    /// The event folder's cap. A heavy player's 200 rounds a day make about 750 KB of events, in
    /// about one file a round while the gateway is out of reach (every pass starts a file): this
    /// holds some three months of them. Past the cap the oldest files go first.
    std::uint64_t maxFolderBytes = 64 * 1024 * 1024;
    int maxFolderFiles = 20000;
    /// Free disk space that new events leave to the player's progress: below it they are dropped,
    /// so the preference store can always commit (its journal grows by up to 4 MB).
    std::uint64_t diskReserveBytes = 8 * 1024 * 1024;
};

/// Where events are sent: the gateway URL (none: events are only recorded, and go out from a
/// later run that has one) and the host name of an optional HTTP proxy; and the limits.
struct AnalyticsSettings {
    std::optional<std::string> gatewayUrl;
    std::optional<std::string> proxyServer;
    AnalyticsLimits limits;
};

/// Takes each setting from the command line value when given, else from the environment
/// (HOOPDROP_ANALYTICS_URL, HOOPDROP_ANALYTICS_PROXY), else none; empty counts as none. Throws
/// std::invalid_argument, naming the option or variable and the reason, when the URL is not an
/// absolute http:// or https:// URL with a host, or the proxy is not a bare host name.
AnalyticsSettings ResolveAnalyticsSettings(std::optional<std::string_view> cliUrl,
                                           std::optional<std::string_view> cliProxy = std::nullopt);

}  // namespace analytics
