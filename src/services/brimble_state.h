#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "services/brimble.h"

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
    // Scheduled calls die with the state, so a reconfigured facade never hears old timers.
    std::shared_ptr<char> life = std::make_shared<char>(0);
};

BrimbleState& GetBrimbleState();
