/*
 * Puts rewarded and interstitial adverts on screen as full-screen panels and decides when an
 * interstitial may appear. ShowRewardedVideo and ShowInterstitial check their own conditions, then
 * both hand over to ShowAdvert, which builds the panel, tracks its events and passes the result to
 * the caller's callback. The times and the game count in BrimbleState pace the interstitials, and
 * its advert handle keeps a second advert from opening over the first.
 */
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "services/advert_panel.h"
#include "services/brimble.h"
#include "services/brimble_state.h"
#include "services/panel_builder.h"

namespace {

// Unscaled time keeps the delays in real seconds even when the game's own time is slowed or
// paused.
double Now() {
    return engine::Engine::Get().GetTime().GetUnscaledTimeAsDouble();
}

struct AdvertEvents {
    analytics::KelEventName shown, watched, click;
};

constexpr AdvertEvents kRewardedEvents{analytics::KelEventName::rv_shown,
                                       analytics::KelEventName::rv_watched,
                                       analytics::KelEventName::rv_click};
constexpr AdvertEvents kInterstitialEvents{analytics::KelEventName::fs_shown,
                                           analytics::KelEventName::fs_watched,
                                           analytics::KelEventName::fs_click};

// The caller must have checked that no advert is showing, because state.advert is overwritten at
// the end. The panel survives a scene load, so an advert open during a level change still reaches
// its onClosed.
void ShowAdvert(const std::string& title, const std::string& placement, AdvertEvents events,
                float duration, std::function<void(bool)> onClosed) {
    BrimbleState& state = GetBrimbleState();
    engine::Scene& scene = engine::Engine::Get().GetScene();
    engine::GameObject* panel =
        panel_builder::CreatePanel(scene, "AdvertPanel", engine::Color(0.05f, 0.05f, 0.1f, 1.0f));
    scene.DontDestroyOnLoad(panel);
    auto* advert = panel->AddComponent<AdvertPanel>();
    advert->duration = duration;
    // The closure runs long after this call has returned, so it keeps its own copies of the
    // placement and the callback. The watched event is tracked before the caller hears the result.
    advert->onClosed = [events, placement, onClosed = std::move(onClosed)](bool watched) {
        if (watched) TrackBuiltInEvent(events.watched, {{"placement", placement}});
        if (onClosed) onClosed(watched);
    };
    TrackBuiltInEvent(events.shown, {{"placement", placement}});
    panel_builder::AddLabel(scene, *panel, title + ": " + placement, {0.0f, 200.0f},
                            {1000.0f, 160.0f}, 64);
    panel_builder::AddButton(scene, *panel, "Learn more", {0.0f, -400.0f}, {600.0f, 140.0f},
                             [events, placement] {
                                 TrackBuiltInEvent(events.click, {{"placement", placement}});
                             });
    advert->countdown =
        panel_builder::AddLabel(scene, *panel, "", {0.0f, 0.0f}, {400.0f, 200.0f}, 120);
    // The button keeps a handle rather than the raw pointer, so a tap that comes after the
    // component is gone does nothing.
    engine::Handle<AdvertPanel> handle = advert;
    // In the top right corner of whatever shape the screen has.
    panel_builder::AddButton(scene, *panel, "X", {-100.0f, -100.0f}, {140.0f, 140.0f},
                             [handle] {
                                 if (handle) handle->Close();
                             },
                             {1.0f, 1.0f});
    state.advert = panel;
}

// Every condition must pass, and without stored conditions the answer is no. With delays of 60 and
// 30 seconds, configuration at 10 and the last interstitial at 50, a request at 65 fails the first
// delay (55 < 60), one at 75 fails the second (25 < 30), and one at 80 passes both.
bool InterstitialAllowed(const BrimbleState& state, double now) {
    if (!state.interstitialConditions) return false;
    const InterstitialConditions& c = *state.interstitialConditions;
    if (now - state.configuredAt < c.delayInSecondsBeforeFirstInterstitialAd) return false;
    if (state.lastInterstitialAt &&
        now - *state.lastInterstitialAt < c.delayInSecondsBetweenInterstitialAds) {
        return false;
    }
    // A negative delay turns this check off.
    if (c.delayInSecondsBetweenRewardedVideoAndInterstitial >= 0 && state.lastRewardedAt &&
        now - *state.lastRewardedAt < c.delayInSecondsBetweenRewardedVideoAndInterstitial) {
        return false;
    }
    // This works as a minimum: with a value of 3, two finished games refuse the advert and the
    // third allows it.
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
    ShowAdvert("Rewarded advert", rewardedType, kRewardedEvents,
               GetBrimbleState().settings.rewardedSeconds,
               [onComplete = std::move(onComplete)](bool watched) {
                   // Counted from the closing of the advert, whether it was watched or not.
                   GetBrimbleState().lastRewardedAt = Now();
                   if (onComplete) onComplete(watched);
               });
}

void Brimble::ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions,
                               std::string interstitialType) {
    BrimbleState& state = GetBrimbleState();
    // ignoreConditions lifts the pacing only; disabled adverts or an advert already on screen
    // still refuse below.
    bool allowed = ignoreConditions || InterstitialAllowed(state, Now());
    if (!state.settings.adsEnabled || IsAdvertShowing() || !allowed) {
        // A refusal still calls back, at once, so a caller that continues its flow from onComplete
        // is not left waiting.
        if (onComplete) onComplete();
        return;
    }
    // Pacing restarts when the advert opens, not when it closes, and a forced interstitial
    // restarts it too.
    state.lastInterstitialAt = Now();
    state.gamesSinceInterstitial = 0;
    ShowAdvert("Advert", interstitialType, kInterstitialEvents, state.settings.interstitialSeconds,
               [onComplete = std::move(onComplete)](bool) {
                   if (onComplete) onComplete();
               });
}
