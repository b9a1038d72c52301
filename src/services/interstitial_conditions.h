#pragma once

struct FeatureSettings;

/// The arguments of Brimble::SetInterstitialAdsDisplayConditions, chosen by the advert flags.
struct InterstitialConditions {
    int delayInSecondsBeforeFirstInterstitialAd;
    int delayInSecondsBetweenInterstitialAds;
    int maxGamesBetweenInterstitialAds;
    int delayInSecondsBetweenRewardedVideoAndInterstitial;

    static InterstitialConditions For(const FeatureSettings& features);
    bool operator==(const InterstitialConditions&) const = default;
};
