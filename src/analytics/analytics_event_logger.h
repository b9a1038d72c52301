#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace analytics {

/// The publisher services' analytics debug log, told about every batch the sender finished.
/// Called on the HTTP client's thread.
class AnalyticsEventLogger {
public:
    virtual ~AnalyticsEventLogger() = default;
    virtual void LogEventsSentSuccessfully(const std::vector<std::string>& events) = 0;
    virtual void LogEventsSentError(const std::vector<std::string>& events,
                                    std::string_view error) = 0;
};

}  // namespace analytics
