#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "services/advert_panel.h"
#include "services/brimble.h"
#include "services/brimble_state.h"
#include "services/panel_builder.h"

namespace {

double Now() {
    return engine::Engine::Get().GetTime().GetUnscaledTimeAsDouble();
}

void ShowAdvert(const std::string& title, float duration, std::function<void(bool)> onClosed) {
    BrimbleState& state = GetBrimbleState();
    engine::Scene& scene = engine::Engine::Get().GetScene();
    engine::GameObject* panel =
        panel_builder::CreatePanel(scene, "AdvertPanel", engine::Color(0.05f, 0.05f, 0.1f, 1.0f));
    scene.DontDestroyOnLoad(panel);
    auto* advert = panel->AddComponent<AdvertPanel>();
    advert->duration = duration;
    advert->onClosed = std::move(onClosed);
    panel_builder::AddLabel(scene, *panel, title, {0.0f, 200.0f}, {1000.0f, 160.0f}, 80);
    advert->countdown =
        panel_builder::AddLabel(scene, *panel, "", {0.0f, 0.0f}, {400.0f, 200.0f}, 120);
    engine::Handle<AdvertPanel> handle = advert;
    panel_builder::AddButton(scene, *panel, "X", {440.0f, 840.0f}, {140.0f, 140.0f}, [handle] {
        if (handle) handle->Close();
    });
    state.advert = panel;
}

bool InterstitialAllowed(const BrimbleState& state, double now) {
    if (!state.interstitialConditions) return false;
    const InterstitialConditions& c = *state.interstitialConditions;
    if (now - state.configuredAt < c.delayInSecondsBeforeFirstInterstitialAd) return false;
    if (state.lastInterstitialAt &&
        now - *state.lastInterstitialAt < c.delayInSecondsBetweenInterstitialAds) {
        return false;
    }
    if (c.delayInSecondsBetweenRewardedVideoAndInterstitial >= 0 && state.lastRewardedAt &&
        now - *state.lastRewardedAt < c.delayInSecondsBetweenRewardedVideoAndInterstitial) {
        return false;
    }
    return state.gamesSinceInterstitial >= c.maxGamesBetweenInterstitialAds;
}

}  // namespace

bool Brimble::IsAdvertShowing() {
    return static_cast<bool>(GetBrimbleState().advert);
}

bool Brimble::IsRewardedVideoAvailable() {
    return GetBrimbleState().settings.adsEnabled && !IsAdvertShowing();
}

void Brimble::ShowRewardedVideo(std::function<void(bool)> onComplete, std::string rewardedType) {
    if (!IsRewardedVideoAvailable()) {
        if (onComplete) onComplete(false);
        return;
    }
    ShowAdvert("Rewarded advert: " + rewardedType, GetBrimbleState().settings.rewardedSeconds,
               [onComplete = std::move(onComplete)](bool watched) {
                   GetBrimbleState().lastRewardedAt = Now();
                   if (onComplete) onComplete(watched);
               });
}

void Brimble::ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions,
                               std::string interstitialType) {
    BrimbleState& state = GetBrimbleState();
    bool allowed = ignoreConditions || InterstitialAllowed(state, Now());
    if (!state.settings.adsEnabled || IsAdvertShowing() || !allowed) {
        if (onComplete) onComplete();
        return;
    }
    state.lastInterstitialAt = Now();
    state.gamesSinceInterstitial = 0;
    ShowAdvert("Advert: " + interstitialType, state.settings.interstitialSeconds,
               [onComplete = std::move(onComplete)](bool) {
                   if (onComplete) onComplete();
               });
}
