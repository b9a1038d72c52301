#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analytics/i_config.h"

namespace analytics {

/// The publisher services' configuration record: 5 seconds between passes, 50 events a file,
/// every event enabled and sessions renewed after 300 seconds unless told otherwise. The
/// enabled list is one text of names separated by "|".
class AnalyticsConfig final : public IConfig {
public:
    explicit AnalyticsConfig(int senderWaitIntervalSeconds = 5, int maxNumberOfEventsPerFile = 50,
                             std::string_view enabledEvents = {},
                             int sessionIdRenewalIntervalInSeconds = 300);

    int GetSenderWaitIntervalSeconds() const override { return senderWaitIntervalSeconds_; }
    int GetMaxNumberOfEventsPerFile() const override { return maxNumberOfEventsPerFile_; }
    const std::vector<std::string>& EnabledEvents() const override { return enabledEvents_; }
    int SessionIdRenewalIntervalInSeconds() const override {
        return sessionIdRenewalIntervalInSeconds_;
    }

private:
    int senderWaitIntervalSeconds_;
    int maxNumberOfEventsPerFile_;
    std::vector<std::string> enabledEvents_;
    int sessionIdRenewalIntervalInSeconds_;
};

}  // namespace analytics
