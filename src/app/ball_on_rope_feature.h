#pragma once

#include "app/astract_feature.h"

struct FeatureSettings;

/// Installs its flag record as the current one.
class BallOnRopeFeature : public AstractFeature {
public:
    const FeatureSettings* featureSettings = nullptr;

protected:
    void OnApplyTesting() override;
};
