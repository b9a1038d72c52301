/*
 * Starts, stops and feeds event tracking for the facade. StartEventTracking creates the tracker
 * and manager unless analytics was refused, and FinishEventTrackingStart later counts the launch,
 * initialises the manager and sends the opening events. ApplyAnalyticsConsent takes the pair down
 * or brings it back when the player's choice changes. A null state.manager means tracking is off,
 * and the tracking functions then drop their events, while launch and game counts are kept
 * regardless.
 */
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>

#include "analytics/analytics_config.h"
#include "analytics/analytics_log.h"
#include "analytics/logs_tracker.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "services/brimble.h"
#include "services/brimble_state.h"
#include "util/saturating.h"

namespace {

// UTC keeps the date independent of the device's time zone. A date such as 2031-03-07 takes ten
// characters and a terminator, which fits the buffer.
std::string TodayUtc() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// A choice never made is not a refusal: only a stored value other than 1 counts as one.
bool AnalyticsRefused() {
    engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
    return prefs.HasKey(Brimble::kConsentAnalyticsKey) &&
           prefs.GetInt(Brimble::kConsentAnalyticsKey) != 1;
}

// Gives the state a new tracker and manager but does not initialise them; InitEventTracking must
// follow. The tracker comes first because the manager is built on a reference to it.
void CreateEventTracking(BrimbleState& state) {
    engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
    state.tracker = std::make_unique<analytics::Tracker>(
        state.settings.dataFolder, analytics::Tracker::Clock{}, state.settings.analytics.limits);
    state.manager = std::make_unique<analytics::ZarnikAnalyticsManager>(prefs, *state.tracker);
    // The parameters outlive a pause of tracking: the current level stays known.
    if (state.parameters) return;
    auto config = std::make_shared<analytics::AnalyticsConfig>();
    // Constructing the parameters stores a user identifier if there is none yet, so none is
    // created here while analytics stays refused.
    state.parameters = std::make_shared<BrimbleEventParameters>(
        prefs, config->SessionIdRenewalIntervalInSeconds());
    state.parameters->SetAppBundleId("com.hoopdrop.game");
    state.parameters->SetAppVersion(engine::kAppVersion);
}

// Needs CreateEventTracking to have run, since it uses the manager without a check. The manager
// shares ownership of the parameters with the state.
void InitEventTracking(BrimbleState& state) {
    const analytics::AnalyticsSettings& settings = state.settings.analytics;
    state.manager->Init(std::make_shared<analytics::AnalyticsConfig>(), settings.proxyServer,
                        settings.gatewayUrl, state.parameters, nullptr);
}

// Every event file of the folder, sent or not; the tracker that wrote them is gone.
void DeleteEventFiles(const std::filesystem::path& dataFolder) {
    // With the error code, a folder that is missing or cannot be opened gives an empty loop
    // instead of an exception.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(dataFolder / "ZarnikAnalyticsSDK", error)) {
        std::string name = entry.path().filename().string();
        // Both ends of the name must match: events_1.jsonl goes, while any other file in the
        // folder stays.
        if (name.starts_with("events_") && name.ends_with(".jsonl")) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

// An empty data folder turns event tracking off altogether, here and in the two functions below
// that follow the start and the consent.
void StartEventTracking(BrimbleState& state) {
    if (state.settings.dataFolder.empty()) return;
    analytics::AnalyticsLog::SetLogLevel(analytics::AnalyticsLogLevel::WARNING);
    analytics::LogsTracker::Initialize();
    if (!AnalyticsRefused()) CreateEventTracking(state);
}

void FinishEventTrackingStart(BrimbleState& state) {
    if (state.settings.dataFolder.empty()) return;
    // Launches are counted once the scene's start-up (and its migration of an old install's
    // counter) has run, so an old install is not taken for a new one.
    engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
    // Holds the count from before this start. A stored 0 becomes 1 and is reported as an install
    // below; the next start reads 1 and reports only the opening.
    int launches = prefs.GetInt(BrimbleEventParameters::kAppLaunchCountKey);
    prefs.SetInt(BrimbleEventParameters::kAppLaunchCountKey, SaturatingAdd(launches, 1));
    if (!prefs.HasKey(BrimbleEventParameters::kFirstLaunchDateKey)) {
        prefs.SetString(BrimbleEventParameters::kFirstLaunchDateKey, TodayUtc());
    }
    // The launch count and first date above are stored even when analytics is refused, so a player
    // who agrees later is not reported as a new install.
    if (!state.manager) return;
    InitEventTracking(state);
    if (launches == 0) TrackBuiltInEvent(analytics::KelEventName::app_install, {});
    TrackBuiltInEvent(analytics::KelEventName::app_open, {});
    TrackBuiltInEvent(analytics::KelEventName::ab_test_assignment,
                      {{"cohort", Brimble::GetPlayerCohort()}});
}

void ApplyAnalyticsConsent(BrimbleState& state) {
    if (state.settings.dataFolder.empty()) return;
    if (AnalyticsRefused()) {
        // The tracker finishes the appends it has queued before it goes, so none of them is
        // written after the deletion.
        state.manager.reset();
        state.tracker.reset();
        DeleteEventFiles(state.settings.dataFolder);
        return;
    }
    // Already running: building a second pair here would replace a tracker that is in use.
    if (state.manager) return;
    CreateEventTracking(state);
    // Before the facade is initialised only the objects are made, and FinishEventTrackingStart
    // initialises them.
    if (state.initialized) InitEventTracking(state);
}

void TrackBuiltInEvent(analytics::KelEventName name, analytics::Dictionary data,
                       Brimble::Properties customVariables, Brimble::Properties contextVariables) {
    BrimbleState& state = GetBrimbleState();
    if (!state.manager) return;
    // Touch must come before the event is tracked, so that the first event after a long silence
    // already carries the new session. The parameters exist whenever the manager does, because
    // CreateEventTracking sets both.
    state.parameters->Touch();
    state.manager->TrackEvent(name, std::move(data), std::nullopt, std::move(customVariables),
                              std::nullopt, std::move(contextVariables));
}

void Brimble::OnGameStarted(const std::string& levelNumber, Properties eventProperties,
                            Properties eventContextProperties) {
    BrimbleState& state = GetBrimbleState();
    // Set even while tracking is stopped, and before the event, so that game_start already reports
    // the new level.
    if (state.parameters) state.parameters->SetCurrentLevel(levelNumber);
    TrackBuiltInEvent(analytics::KelEventName::game_start, {{"level", levelNumber}},
                      std::move(eventProperties), std::move(eventContextProperties));
}

void Brimble::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                             Properties eventProperties, Properties eventContextProperties) {
    BrimbleState& state = GetBrimbleState();
    // Won and lost games both count towards the next interstitial, with or without analytics.
    ++state.gamesSinceInterstitial;
    engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
    prefs.SetInt(BrimbleEventParameters::kGameCountKey,
                 SaturatingAdd(prefs.GetInt(BrimbleEventParameters::kGameCountKey), 1));
    TrackBuiltInEvent(analytics::KelEventName::game_finish,
                      {{"level", levelNumber}, {"score", score}, {"completion", levelComplete}},
                      std::move(eventProperties), std::move(eventContextProperties));
}

void Brimble::TrackCustomEvent(const std::string& eventName, Properties eventProperties,
                               const std::string& type,
                               std::optional<int> /*analyticsProviders: only ours exists*/,
                               Properties eventContextProperties) {
    BrimbleState& state = GetBrimbleState();
    if (!state.manager) return;
    state.parameters->Touch();
    state.manager->TrackCustomEvent(eventName, std::move(eventProperties), type, std::nullopt,
                                    std::move(eventContextProperties));
}
