#pragma once

#include <string>
#include <vector>

namespace analytics {

/// The tracker's configuration, supplied by its owner. Read from any thread.
class IConfig {
public:
    virtual ~IConfig() = default;
    /// Seconds between two send passes.
    virtual int GetSenderWaitIntervalSeconds() const = 0;
    /// Events after which a new file is started (a file holds this many plus one).
    virtual int GetMaxNumberOfEventsPerFile() const = 0;
    /// The names of the events to keep; empty keeps every event.
    virtual const std::vector<std::string>& EnabledEvents() const = 0;
    /// Inactivity after which the owner renews its session identifier; the tracker ignores it.
    virtual int SessionIdRenewalIntervalInSeconds() const = 0;
};

}  // namespace analytics
