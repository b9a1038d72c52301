#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/global_context.h"
#include "analytics/i_config.h"
#include "analytics/i_kel_custom_log.h"
#include "analytics/kel_event_basic_parameters.h"
#include "analytics/kel_event_name.h"
#include "analytics/ordered_dictionary.h"
#include "analytics/queued_event.h"

namespace engine {
class Prefs;
}

namespace analytics {

class Tracker;

/// The front door of event tracking, called by the publisher services on the main thread. It
/// turns an event's dictionaries into JSON fragments, adds the global context, and hands the
/// event to the tracker; events tracked before Init wait in memory and follow, in order, at
/// Init. Not thread safe (it has no lock, like its callers expect).
class ZarnikAnalyticsManager {
public:
    static constexpr std::string_view TAG = "ZarnikAnalyticsManager";

    /// The global context starts from the parameters persisted in prefs.
    ZarnikAnalyticsManager(engine::Prefs& prefs, Tracker& tracker);

    /// Once: keeps parameters and newEvent, initialises the tracker, then replays the queue.
    /// Later calls (and a call without parameters) do nothing.
    void Init(std::shared_ptr<const IConfig> config, std::optional<std::string> proxyServer,
              std::optional<std::string> gatewayUrl,
              std::shared_ptr<const KelEventBasicParameters> parameters,
              std::function<void()> newEvent);
    void StartTracker();
    void StopTracker();

    /// A built-in event with a data dictionary. Custom variables also go into the context.
    void TrackEvent(KelEventName eventName, std::optional<Dictionary> data = std::nullopt,
                    std::optional<std::string> eventType = std::nullopt,
                    std::optional<Dictionary> customVariables = std::nullopt,
                    std::optional<std::string> eventId = std::nullopt,
                    std::optional<Dictionary> contextVariables = std::nullopt);
    /// A built-in event whose data is already JSON text; custom variables stay out of the
    /// context.
    void TrackEvent(KelEventName eventName, const std::string& data,
                    std::optional<std::string> eventType = std::nullopt,
                    std::optional<Dictionary> customVariables = std::nullopt,
                    std::optional<std::string> eventId = std::nullopt,
                    std::optional<Dictionary> contextVariables = std::nullopt);
    /// An event named by text (note the order of the last two arguments).
    void TrackEvent(std::string_view eventName, std::optional<Dictionary> data = std::nullopt,
                    std::optional<std::string> eventType = std::nullopt,
                    std::optional<Dictionary> customVariables = std::nullopt,
                    std::optional<Dictionary> contextVariables = std::nullopt,
                    std::optional<std::string> eventId = std::nullopt);
    /// An event named by text, without data.
    void TrackCustomEvent(std::string_view eventName,
                          std::optional<Dictionary> customVariables = std::nullopt,
                          std::optional<std::string> eventType = std::nullopt,
                          std::optional<std::string> eventId = std::nullopt,
                          std::optional<Dictionary> contextVariables = std::nullopt);

    static void SetCustomLogger(std::shared_ptr<IKelCustomLog> kelCustomLogger);

    GlobalContext& GetGlobalContext() { return _globalContext; }
    /// The events waiting for Init, in arrival order.
    const std::vector<QueuedEvent>& QueuedEvents() const { return _queuedEvents; }

private:
    std::optional<std::string> CreateContextVariablesJson(
        std::optional<Dictionary> contextVariables);
    void InternalTrackEvent(std::string eventName, std::optional<std::string> dataJson,
                            std::optional<std::string> eventType,
                            std::optional<std::string> customVariablesJson,
                            std::optional<std::string> contextVariablesJson,
                            std::optional<std::string> eventId);

    Tracker& tracker_;
    bool _isInitialized = false;
    std::vector<QueuedEvent> _queuedEvents;
    GlobalContext _globalContext;
    std::shared_ptr<const KelEventBasicParameters> Parameters;
    std::function<void()> _newEvent;
};

}  // namespace analytics
