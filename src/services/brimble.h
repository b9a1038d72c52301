#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analytics/analytics_settings.h"
#include "analytics/ordered_dictionary.h"
#include "analytics/value.h"
#include "services/interstitial_conditions.h"

/// How the publisher services behave on this machine.
struct BrimbleSettings {
    /// Seconds of game time from Configure until initialisation finishes.
    float initDelaySeconds = 0.5f;
    /// The cohort given on the command line; without one the stored choice is used.
    std::optional<std::string> cohort;
    /// The cohorts the debug menu offers (the feature catalog's groups).
    std::vector<std::string> cohorts;
    /// With adverts off no advert is ever shown or offered.
    bool adsEnabled = true;
    /// Seconds of real time a simulated advert lasts.
    float rewardedSeconds = 3.0f;
    float interstitialSeconds = 2.0f;
    /// Where event files live; empty keeps event tracking off (tests).
    std::filesystem::path dataFolder;
    /// The gateway and proxy of the event pipeline.
    analytics::AnalyticsSettings analytics;
};

/// The publisher services facade: the least the game needs of it. All calls on the main thread.
class Brimble {
public:
    /// The preference key of the cohort chosen in the cohort debug menu.
    static constexpr const char* kStoredCohortKey = "Brimble_Cohort";
    /// The consent choices of the privacy panel: 1 given, 0 refused, absent not asked yet.
    static constexpr const char* kConsentAdsKey = "Brimble_ConsentAds";
    static constexpr const char* kConsentAnalyticsKey = "Brimble_ConsentAnalytics";

    /// Resets the facade and starts its initialisation on the engine's clock.
    static void Configure(BrimbleSettings settings);
    /// Stops event tracking, finishing the appends under way; call before the engine goes.
    static void Shutdown();

    /// onInitFinished runs once, on the main thread, when initialisation has finished (on the
    /// next frame when it already has).
    static void SubscribeOnInitFinishedEvent(std::function<void()> onInitFinished);
    static bool IsInitialized();

    /// The command line's cohort, else the stored choice, else empty.
    static std::string GetPlayerCohort();

    /// Shows the banner strip, a kept scene object named "BannerBackground(Clone)".
    static void ShowBanner(std::function<void()> onBannerDisplayed);
    static bool IsBannerShown();

    static void SetInterstitialAdsDisplayConditions(
        int delayInSecondsBeforeFirstInterstitialAd, int delayInSecondsBetweenInterstitialAds,
        int maxGamesBetweenInterstitialAds, int delayInSecondsBetweenRewardedVideoAndInterstitial);
    /// The conditions set last; absent until the game sets them.
    static std::optional<InterstitialConditions> GetInterstitialConditions();

    /// Properties of an event, as the analytics pipeline records them.
    using Properties = std::optional<analytics::Dictionary>;

    /// True when a rewarded advert can be shown now.
    static bool IsRewardedVideoAvailable();
    /// Shows a rewarded advert under the placement rewardedType; onComplete(true) runs once
    /// when it was watched to the end, onComplete(false) when it was closed early or could not
    /// be shown.
    static void ShowRewardedVideo(std::function<void(bool)> onComplete, std::string rewardedType);
    /// Shows an interstitial when the display conditions allow (or ignoreConditions); the game
    /// does not wait for it. onComplete, when given, runs once it closed or was not shown.
    static void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions,
                                 std::string interstitialType);
    static bool IsAdvertShowing();

    /// Opens the privacy consent panel; its choices are stored.
    static void ShowGDPRSettings(std::function<void()> onSettingsClosed);
    /// Opens the cohort menu; the chosen cohort is stored and applies at the next start.
    static void ShowCohortDebugMenu();

    static void OnGameStarted(const std::string& levelNumber, Properties eventProperties,
                              Properties eventContextProperties);
    static void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                               Properties eventProperties, Properties eventContextProperties);
    static void TrackCustomEvent(const std::string& eventName, Properties eventProperties,
                                 const std::string& type, std::optional<int> analyticsProviders,
                                 Properties eventContextProperties);
};
