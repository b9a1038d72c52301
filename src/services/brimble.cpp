/*
 * Holds the publisher services' state in one shared object and runs their start-up and the banner.
 * Configure replaces that state and schedules FinishInitialization on the engine's clock.
 * Callbacks subscribed before it runs wait in a list; later ones are scheduled one by one. The
 * first ShowBanner creates the strip, and the interstitial conditions are simply stored for others
 * to read.
 */
#include "services/brimble.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/brimble_state.h"

namespace {

constexpr int kBannerSortingOrder = 100;
constexpr float kBannerHeight = 150.0f;  // reference pixels of a 1080 x 1920 screen

// The flag is set and the start of event tracking finished before any callback runs, so
// subscribers see the services as initialised.
void FinishInitialization() {
    BrimbleState& state = GetBrimbleState();
    state.initialized = true;
    FinishEventTrackingStart(state);
    std::vector<std::function<void()>> subscribers;
    // Moved to a local list, so each callback runs once and nothing it does to the shared state
    // can disturb the loop.
    subscribers.swap(state.subscribers);
    for (auto& callback : subscribers)
        callback();
}

// A strip along the bottom of the screen, over the game, kept across reloads. The game tints
// its image.
engine::GameObject* CreateBanner() {
    engine::Scene& scene = engine::Engine::Get().GetScene();
    // Built as one tree, so the scaler first computes with its settings in place.
    scene.BeginBuild();
    engine::GameObject* root = scene.CreateObject("BannerBackground(Clone)");
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kBannerSortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    // Matching the width alone makes the scale width / 1080: on a screen 720 wide the strip is 150
    // * 720 / 1080 = 100 pixels high, however tall the screen is.
    scaler->SetMatchWidthOrHeight(0.0f);

    engine::GameObject* strip = scene.CreateObject("Banner", &root->GetTransform());
    auto* rect = strip->AddComponent<engine::RectTransform>();
    // The anchors span the bottom edge, so a width delta of 0 means full width, while the height
    // is exactly kBannerHeight. The pivot at the bottom makes the strip grow upwards.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({0.0f, kBannerHeight});
    strip->AddComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 1.0f));

    engine::GameObject* label = scene.CreateObject("BannerLabel", &strip->GetTransform());
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect->SetSizeDelta({0.0f, 0.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("AD");
    text->SetFontSize(40);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.6f));
    text->SetRaycastTarget(false);

    scene.DontDestroyOnLoad(root);
    scene.EndBuild();
    return root;
}

}  // namespace

// The state is created on the first call and is the same object for every caller afterwards.
BrimbleState& GetBrimbleState() {
    static BrimbleState state;
    return state;
}

void Brimble::Configure(BrimbleSettings settings) {
    BrimbleState& state = GetBrimbleState();
    Shutdown();  // the manager goes before the tracker it refers to
    // Callbacks still waiting and interstitial conditions set earlier are dropped here, so both
    // must be given after Configure.
    state = BrimbleState();
    state.settings = std::move(settings);
    state.configuredAt = engine::Engine::Get().GetTime().GetUnscaledTimeAsDouble();
    // Tracking is started from the state, so the settings and the start time have to be in it
    // already.
    StartEventTracking(state);
    engine::Engine::Get().GetRoutines().Delay(nullptr, state.life, state.settings.initDelaySeconds,
                                              FinishInitialization);
}

// Releases only the event tracking objects; settings, subscribers and banner stay. A repeated call
// finds them empty and changes nothing.
void Brimble::Shutdown() {
    BrimbleState& state = GetBrimbleState();
    state.manager.reset();
    state.tracker.reset();
    state.parameters.reset();
}

void Brimble::SubscribeOnInitFinishedEvent(std::function<void()> onInitFinished) {
    BrimbleState& state = GetBrimbleState();
    if (!state.initialized) {
        state.subscribers.push_back(std::move(onInitFinished));
        return;
    }
    // Even when initialisation is over, the callback is not run inside this call, so a caller can
    // finish its own setup first.
    engine::Engine::Get().GetRoutines().Delay(nullptr, state.life, 0.0, std::move(onInitFinished));
}

bool Brimble::IsInitialized() {
    return GetBrimbleState().initialized;
}

std::string Brimble::GetPlayerCohort() {
    const BrimbleState& state = GetBrimbleState();
    // A cohort in the settings wins even if it is an empty string; only an absent one falls back
    // to the stored choice.
    if (state.settings.cohort) return *state.settings.cohort;
    return engine::Engine::Get().GetPrefs().GetString(kStoredCohortKey);
}

// While a banner exists, further calls neither build nor track another, but each still runs its
// callback, before returning.
void Brimble::ShowBanner(std::function<void()> onBannerDisplayed) {
    BrimbleState& state = GetBrimbleState();
    if (!state.banner) {
        state.banner = CreateBanner();
        TrackBuiltInEvent(analytics::KelEventName::banner_shown, {});
    }
    if (onBannerDisplayed) onBannerDisplayed();
}

bool Brimble::IsBannerShown() {
    return static_cast<bool>(GetBrimbleState().banner);
}

void Brimble::SetInterstitialAdsDisplayConditions(
    int delayInSecondsBeforeFirstInterstitialAd, int delayInSecondsBetweenInterstitialAds,
    int maxGamesBetweenInterstitialAds, int delayInSecondsBetweenRewardedVideoAndInterstitial) {
    // All four values are replaced together, so a later call leaves nothing of the earlier one.
    GetBrimbleState().interstitialConditions = InterstitialConditions{
        delayInSecondsBeforeFirstInterstitialAd, delayInSecondsBetweenInterstitialAds,
        maxGamesBetweenInterstitialAds, delayInSecondsBetweenRewardedVideoAndInterstitial};
}

// Returns a copy, which later changes to the conditions do not affect.
std::optional<InterstitialConditions> Brimble::GetInterstitialConditions() {
    return GetBrimbleState().interstitialConditions;
}
