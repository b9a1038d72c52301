#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "analytics/tracker.h"
#include "analytics/zarnik_analytics_manager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "services/brimble.h"
#include "services/brimble_event_parameters.h"

/// What the facade keeps between calls; shared by its source files only.
struct BrimbleState {
    BrimbleSettings settings;
    bool initialized = false;
    std::vector<std::function<void()>> subscribers;
    std::optional<InterstitialConditions> interstitialConditions;
    engine::Handle<engine::GameObject> banner;
    engine::Handle<engine::GameObject> advert;
    double configuredAt = 0.0;  // real seconds
    std::optional<double> lastInterstitialAt;
    std::optional<double> lastRewardedAt;
    int gamesSinceInterstitial = 0;
    // Event tracking; the manager refers to the tracker, so it is declared after it.
    std::unique_ptr<analytics::Tracker> tracker;
    std::unique_ptr<analytics::ZarnikAnalyticsManager> manager;
    std::shared_ptr<BrimbleEventParameters> parameters;
    // Scheduled calls die with the state, so a reconfigured facade never hears old timers.
    std::shared_ptr<char> life = std::make_shared<char>(0);
};

BrimbleState& GetBrimbleState();

/// Event tracking's part of start-up and initialisation (brimble_analytics.cpp).
void StartEventTracking(BrimbleState& state);
void FinishEventTrackingStart(BrimbleState& state);
/// Follows the stored analytics choice: refused stops event tracking and deletes the events
/// still waiting to be sent; given or unasked starts it again when it is stopped.
void ApplyAnalyticsConsent(BrimbleState& state);
/// Tracks a built-in event when tracking runs; does nothing otherwise.
void TrackBuiltInEvent(analytics::KelEventName name, analytics::Dictionary data,
                       Brimble::Properties customVariables = std::nullopt,
                       Brimble::Properties contextVariables = std::nullopt);
