#include "services/interstitial_conditions.h"

#include "data/feature_settings.h"

InterstitialConditions InterstitialConditions::For(const FeatureSettings& features) {
    // The alternate frequency wins over the aggressive one when both are set.
    if (features.EnableAlternateAdFrequency) return {30, 30, 30, -1};
    if (features.EnableAgressiveAdFrequency) return {30, 30, 2, -1};
    return {60, 30, 3, -1};
}
