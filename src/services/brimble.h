#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/interstitial_conditions.h"

/// How the publisher services behave on this machine.
struct BrimbleSettings {
    /// Seconds of game time from Configure until initialisation finishes.
    float initDelaySeconds = 0.5f;
    /// The cohort given on the command line; without one the stored choice is used.
    std::optional<std::string> cohort;
};

/// The publisher services facade: the least the game needs of it. All calls on the main thread.
class Brimble {
public:
    /// The preference key of the cohort chosen in the cohort debug menu.
    static constexpr const char* kStoredCohortKey = "Brimble_Cohort";

    /// Resets the facade and starts its initialisation on the engine's clock.
    static void Configure(BrimbleSettings settings);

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
};
