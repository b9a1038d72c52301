#include "services/brimble.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

namespace {

struct BrimbleState {
    BrimbleSettings settings;
    bool initialized = false;
    std::vector<std::function<void()>> subscribers;
    std::optional<InterstitialConditions> interstitialConditions;
    engine::Handle<engine::GameObject> banner;
    // Scheduled calls die with the state, so a reconfigured facade never hears old timers.
    std::shared_ptr<char> life = std::make_shared<char>(0);
};

BrimbleState& State() {
    static BrimbleState state;
    return state;
}

void FinishInitialization() {
    BrimbleState& state = State();
    state.initialized = true;
    std::vector<std::function<void()>> subscribers;
    subscribers.swap(state.subscribers);
    for (auto& callback : subscribers)
        callback();
}

}  // namespace

void Brimble::Configure(BrimbleSettings settings) {
    BrimbleState& state = State();
    state = BrimbleState();
    state.settings = std::move(settings);
    engine::Engine::Get().GetRoutines().Delay(nullptr, state.life, state.settings.initDelaySeconds,
                                              FinishInitialization);
}

void Brimble::SubscribeOnInitFinishedEvent(std::function<void()> onInitFinished) {
    BrimbleState& state = State();
    if (!state.initialized) {
        state.subscribers.push_back(std::move(onInitFinished));
        return;
    }
    engine::Engine::Get().GetRoutines().Delay(nullptr, state.life, 0.0, std::move(onInitFinished));
}

bool Brimble::IsInitialized() {
    return State().initialized;
}

std::string Brimble::GetPlayerCohort() {
    const BrimbleState& state = State();
    if (state.settings.cohort) return *state.settings.cohort;
    return engine::Engine::Get().GetPrefs().GetString(kStoredCohortKey);
}

void Brimble::ShowBanner(std::function<void()> onBannerDisplayed) {
    BrimbleState& state = State();
    if (!state.banner) {
        engine::Scene& scene = engine::Engine::Get().GetScene();
        engine::GameObject* banner = scene.CreateObject("BannerBackground(Clone)");
        scene.DontDestroyOnLoad(banner);
        state.banner = banner;
    }
    if (onBannerDisplayed) onBannerDisplayed();
}

bool Brimble::IsBannerShown() {
    return static_cast<bool>(State().banner);
}

void Brimble::SetInterstitialAdsDisplayConditions(
    int delayInSecondsBeforeFirstInterstitialAd, int delayInSecondsBetweenInterstitialAds,
    int maxGamesBetweenInterstitialAds, int delayInSecondsBetweenRewardedVideoAndInterstitial) {
    State().interstitialConditions = InterstitialConditions{
        delayInSecondsBeforeFirstInterstitialAd, delayInSecondsBetweenInterstitialAds,
        maxGamesBetweenInterstitialAds, delayInSecondsBetweenRewardedVideoAndInterstitial};
}

std::optional<InterstitialConditions> Brimble::GetInterstitialConditions() {
    return State().interstitialConditions;
}
