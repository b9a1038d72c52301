/*
 * Builds the configuration record in one pass, copying each enabled event name out of the caller's
 * text so that nothing refers to it afterwards.
 */
#include "analytics/analytics_config.h"

namespace analytics {

AnalyticsConfig::AnalyticsConfig(int senderWaitIntervalSeconds, int maxNumberOfEventsPerFile,
                                 std::string_view enabledEvents,
                                 int sessionIdRenewalIntervalInSeconds)
    : senderWaitIntervalSeconds_(senderWaitIntervalSeconds),
      maxNumberOfEventsPerFile_(maxNumberOfEventsPerFile),
      sessionIdRenewalIntervalInSeconds_(sessionIdRenewalIntervalInSeconds) {
    while (!enabledEvents.empty()) {
        size_t bar = enabledEvents.find('|');
        std::string_view name = enabledEvents.substr(0, bar);
        // Empty pieces are skipped: "a||b|" yields "a" and "b".
        if (!name.empty()) enabledEvents_.emplace_back(name);
        // Without the npos case, bar + 1 would wrap to 0 and the loop would not end.
        enabledEvents.remove_prefix(bar == std::string_view::npos ? enabledEvents.size() : bar + 1);
    }
}

}  // namespace analytics
