/*
 * Turns tracked events into JSON fragments and hands them to the tracker, or holds them until Init
 * has succeeded. The TrackEvent overloads convert their dictionaries and then meet in
 * InternalTrackEvent, which alone chooses between the queue and KelEvent::Create. Context
 * fragments are built when the event is tracked, so a queued event keeps the global parameters of
 * that moment even if they change before Init. A key found in several sources is settled by merge
 * order: the caller's context, then custom variables where they are merged, then global
 * parameters.
 */
#include "analytics/zarnik_analytics_manager.h"

#include <algorithm>

#include "analytics/analytics_log.h"
#include "analytics/analytics_util.h"
#include "analytics/kel_event.h"
#include "analytics/tracker.h"

namespace analytics {
namespace {

// The line's context keys are lower-cased, so a key the context has in another letter case
// ("Level" beside "level") is the same key: the one the context has keeps its value.
void AddUnlessKnown(Dictionary& context, const std::string& key, Value value) {
    // Folds ASCII letters only, whatever the locale: 'L' (76) becomes 76 - 65 + 97 = 108, 'l'.
    // Other bytes compare as they are.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& [known, ignored] : context) {
        // Sizes are compared first because this form of std::equal reads as many characters from
        // key as known has, and would run past a shorter key.
        if (known.size() == key.size() &&
            std::equal(known.begin(), known.end(), key.begin(),
                       [&](char a, char b) { return lower(a) == lower(b); })) {
            return;
        }
    }
    context.TryAdd(key, std::move(value));
}

}  // namespace

// The tracker is kept by reference, so it must outlive this object.
ZarnikAnalyticsManager::ZarnikAnalyticsManager(engine::Prefs& prefs, Tracker& tracker)
    : tracker_(tracker), _globalContext(prefs) {}

void ZarnikAnalyticsManager::Init(std::shared_ptr<const IConfig> config,
                                  std::optional<std::string> proxyServer,
                                  std::optional<std::string> gatewayUrl,
                                  std::shared_ptr<const KelEventBasicParameters> parameters,
                                  std::function<void()> newEvent) {
    if (_isInitialized) return;
    // A refused call leaves _isInitialized false and the queue intact, so a later Init with both
    // pointers still works.
    if (!parameters || !config) {
        AnalyticsLog::LogE(TAG, "Init needs a configuration and a context provider");
        return;
    }
    // Must be set before the replay below, or InternalTrackEvent would put each event back in the
    // queue.
    _isInitialized = true;
    Parameters = std::move(parameters);
    _newEvent = std::move(newEvent);
    tracker_.Init(std::move(config), std::move(proxyServer), std::move(gatewayUrl));
    // The replay runs over a local list, so an event tracked from within _newEvent cannot disturb
    // the loop.
    std::vector<QueuedEvent> queued = std::move(_queuedEvents);
    _queuedEvents.clear();
    for (QueuedEvent& e : queued) {
        // The stored fragments are already JSON, so the replay skips the TrackEvent overloads and
        // the context is not merged a second time.
        InternalTrackEvent(e.EventName.value_or(""), std::move(e.EventDataJson),
                           std::move(e.EventType), std::move(e.EventCustomVariablesJson),
                           std::move(e.EventContextVariablesJson), std::move(e.EventId));
    }
}

void ZarnikAnalyticsManager::StartTracker() {
    tracker_.Start();
}

void ZarnikAnalyticsManager::StopTracker() {
    tracker_.Stop();
}

void ZarnikAnalyticsManager::TrackEvent(KelEventName eventName, std::optional<Dictionary> data,
                                        std::optional<std::string> eventType,
                                        std::optional<Dictionary> customVariables,
                                        std::optional<std::string> eventId,
                                        std::optional<Dictionary> contextVariables) {
    // The last two arguments swap places here: the text overload takes the context before the id.
    TrackEvent(ToString(eventName), std::move(data), std::move(eventType),
               std::move(customVariables), std::move(contextVariables), std::move(eventId));
}

void ZarnikAnalyticsManager::TrackEvent(KelEventName eventName, const std::string& data,
                                        std::optional<std::string> eventType,
                                        std::optional<Dictionary> customVariables,
                                        std::optional<std::string> eventId,
                                        std::optional<Dictionary> contextVariables) {
    std::optional<std::string> customJson;
    if (customVariables)
        customJson = AnalyticsUtil::ConvertDictionaryToCustomVarJson(*customVariables);
    // The text is passed on unparsed, and an empty string still counts as present data, unlike the
    // nullopt of the dictionary overloads.
    InternalTrackEvent(std::string(ToString(eventName)), data, std::move(eventType),
                       std::move(customJson),
                       CreateContextVariablesJson(std::move(contextVariables)), std::move(eventId));
}

void ZarnikAnalyticsManager::TrackEvent(std::string_view eventName, std::optional<Dictionary> data,
                                        std::optional<std::string> eventType,
                                        std::optional<Dictionary> customVariables,
                                        std::optional<Dictionary> contextVariables,
                                        std::optional<std::string> eventId) {
    std::optional<std::string> dataJson;
    if (data) dataJson = AnalyticsUtil::ConvertDictionaryToJson(*data);
    std::optional<std::string> customJson;
    if (customVariables) {
        customJson = AnalyticsUtil::ConvertDictionaryToCustomVarJson(*customVariables);
        // Custom variables are also context variables, unless the context already has the key.
        if (contextVariables) {
            // With a context of Level = 5 and a custom variable level = 3, the context keeps 5
            // while customJson, built above, still carries 3.
            for (const auto& [key, value] : *customVariables)
                AddUnlessKnown(*contextVariables, key, value);
        } else {
            contextVariables = *customVariables;
        }
    }
    InternalTrackEvent(std::string(eventName), std::move(dataJson), std::move(eventType),
                       std::move(customJson),
                       CreateContextVariablesJson(std::move(contextVariables)), std::move(eventId));
}

void ZarnikAnalyticsManager::TrackCustomEvent(std::string_view eventName,
                                              std::optional<Dictionary> customVariables,
                                              std::optional<std::string> eventType,
                                              std::optional<std::string> eventId,
                                              std::optional<Dictionary> contextVariables) {
    TrackEvent(eventName, std::nullopt, std::move(eventType), std::move(customVariables),
               std::move(contextVariables), std::move(eventId));
}

void ZarnikAnalyticsManager::SetCustomLogger(std::shared_ptr<IKelCustomLog> kelCustomLogger) {
    AnalyticsLog::SetCustomLogger(std::move(kelCustomLogger));
}

// A global parameter whose key the caller's context already has is left out: the caller's
// value wins and the event is still tracked.
std::optional<std::string> ZarnikAnalyticsManager::CreateContextVariablesJson(
    std::optional<Dictionary> contextVariables) {
    const auto& global = _globalContext.GetParameters();
    if (!global.Empty()) {
        if (!contextVariables) contextVariables.emplace();
        for (const auto& [key, value] : global)
            AddUnlessKnown(*contextVariables, key, Value(value));
    }
    // Null only when the caller gave no context and there are no global parameters; an empty
    // dictionary from the caller is still converted.
    if (!contextVariables) return std::nullopt;
    return AnalyticsUtil::ConvertDictionaryToContextVarJson(*contextVariables);
}

void ZarnikAnalyticsManager::InternalTrackEvent(std::string eventName,
                                                std::optional<std::string> dataJson,
                                                std::optional<std::string> eventType,
                                                std::optional<std::string> customVariablesJson,
                                                std::optional<std::string> contextVariablesJson,
                                                std::optional<std::string> eventId) {
    if (!_isInitialized) {
        // Logged before the moves below, which would leave nothing to print.
        AnalyticsLog::Log(TAG, "Add event ", eventName, " to the queue (", dataJson.value_or(""),
                          ")");
        // The initialiser is positional and five of its values share one type, so a swapped pair
        // would compile unnoticed.
        _queuedEvents.push_back({std::move(eventName), std::move(dataJson), std::move(eventType),
                                 std::move(customVariablesJson), std::move(contextVariablesJson),
                                 std::move(eventId)});
        return;
    }
    // Runs once per event on its way to creation, so for a queued event at the replay and not when
    // it was queued.
    if (_newEvent) _newEvent();
    AnalyticsLog::Log(TAG, "Create event ", eventName, " (", dataJson.value_or(""), ")");
    // Parameters is set here because Init rejects null before raising the flag. The event type
    // comes after both variable fragments, unlike in this method's own signature. The callback
    // captures this, so the manager must be alive whenever it runs.
    KelEvent::Create(
        std::move(eventName), *Parameters, std::move(dataJson), std::move(customVariablesJson),
        std::move(contextVariablesJson), std::move(eventType),
        [this](KelEvent e) {
            // The append runs in the background; nobody waits for it here.
            tracker_.TrackEvent(e);
        },
        std::move(eventId));
}

}  // namespace analytics
