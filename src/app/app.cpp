/*
 * Sets up the single App in two stages: Awake claims Instance and Start applies the engine
 * settings, then OnBrimbleInitialized completes the work once Brimble reports that it is ready.
 */
#include "app/app.h"

#include "app/feature_manager.h"
#include "data/feature_settings.h"
#include "engine/core/engine.h"
#include "game/game_manager.h"
#include "services/brimble.h"
#include "services/interstitial_conditions.h"

void App::Awake() {
    if (Instance) {
        engine::Engine::Get().GetScene().Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    // Looks up Instance on each call, so the source follows later changes to Features and yields
    // null without an App.
    FeatureSettings::source = [] { return Instance ? Instance->Features : nullptr; };
    engine::Engine::Get().GetScene().DontDestroyOnLoad(&GetGameObject());
}

void App::Start() {
    engine::Engine& engine = engine::Engine::Get();
    engine.GetInput().SetMultiTouchEnabled(false);
    engine.GetTime().SetTargetFrameRate(targetFPS);
    // A handle instead of a raw this lets the callback do nothing if the App is gone by then.
    engine::Handle<App> self = this;
    Brimble::SubscribeOnInitFinishedEvent([self] {
        if (self) self->OnBrimbleInitialized();
    });
}

void App::OnBrimbleInitialized() {
    if (FeatureManager::instance) FeatureManager::instance->Initialize();
    Brimble::ShowBanner(nullptr);
    // Read after FeatureManager has run, so a record installed there counts; Features must not be
    // null.
    InterstitialConditions conditions = InterstitialConditions::For(*Features);
    Brimble::SetInterstitialAdsDisplayConditions(
        conditions.delayInSecondsBeforeFirstInterstitialAd,
        conditions.delayInSecondsBetweenInterstitialAds, conditions.maxGamesBetweenInterstitialAds,
        conditions.delayInSecondsBetweenRewardedVideoAndInterstitial);
    if (GameManager::instance) GameManager::instance->UpdateBrimbleBannerColor();
}
