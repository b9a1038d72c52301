/*
 * Runs the leaderboard screen from opening to closing. Show starts the Showing routine, which
 * turns the canvas on, prepares the layout, awaits its climb and, when skipping is off, closes the
 * screen itself. With skipping on, a second routine brings the continue layer after a delay, and
 * the screen stays until Next leads to Stop. The layout's events drive sound and vibration during
 * the climb. HideScreen is the shared way down; Close adds the completion action to it.
 */
#include "leaderboard/leaderboard.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "leaderboard/leaderboard_audio.h"
#include "leaderboard/leaderboard_const.h"
#include "leaderboard/leaderboard_haptic.h"
#include "leaderboard/leaderboard_layout.h"

namespace {

// Separate tags let HideScreen end the skip delay without stopping Showing, which may itself be
// the caller through Close.
constexpr const char* kShowingTag = "LeaderboardShowing";
constexpr const char* kSkipDelayTag = "LeaderboardSkipDelay";

void SetCanvas(engine::Canvas* canvas, bool enabled) {
    if (canvas) canvas->SetEnabled(enabled);
}

}  // namespace

void Leaderboard::Awake() {
    if (!First) First = this;
    // Either component may be absent, so each use checks its handle first.
    _audio = GetGameObject().GetComponent<LeaderboardAudio>();
    _haptic = GetGameObject().GetComponent<LeaderboardHaptic>();
}

void Leaderboard::Start() {
    LeaderboardLayout* layout = _layout.Get();
    if (!layout) return;
    // The events outlive no listener: the handle reads as absent once this component goes.
    engine::Handle<Leaderboard> self = this;
    layout->rankUpdated.AddListener([self] {
        Leaderboard* board = self.Get();
        if (!board || !board->IsActiveAndEnabled()) return;
        if (LeaderboardAudio* audio = board->_audio.Get()) {
            audio->PlayOneShot(board->_config.endSFXOneShot);
        }
        if (LeaderboardHaptic* haptic = board->_haptic.Get()) haptic->VibrateMedium();
    });
    layout->rankProgressionProcessed.AddListener([self](int step) {
        Leaderboard* board = self.Get();
        if (!board || !board->IsActiveAndEnabled()) return;
        if (LeaderboardHaptic* haptic = board->_haptic.Get()) haptic->OnRankProgression(step);
    });
}

void Leaderboard::Show(int previousScore, int newScore, std::function<void()> onComplete) {
    // A second showing replaces the first rather than running beside it.
    StopRoutines(kShowingTag);
    // HideScreen, unlike Close, does not call the completion action, so a showing replaced while
    // under way drops its action without running it. The visibility test also skips the layout's
    // Hide, and its event, when no screen is up.
    if (IsVisible()) HideScreen();
    _leaderboardEnded = std::move(onComplete);
    StartRoutine(Showing(previousScore, newScore), kShowingTag);
}

void Leaderboard::Show(int previousScore, int newScore, const std::string& playerName,
                       std::shared_ptr<const engine::Sprite> playerFlag,
                       std::function<void()> onComplete) {
    SetPlayerInfo(playerName, std::move(playerFlag));
    Show(previousScore, newScore, std::move(onComplete));
}

void Leaderboard::SetPlayerInfo(const std::string& playerName,
                                std::shared_ptr<const engine::Sprite> playerFlag) {
    if (LeaderboardLayout* layout = _layout.Get()) {
        layout->SetPlayerInfo({std::move(playerFlag), playerName});
    }
}

engine::Routine Leaderboard::Showing(int previousScore, int newScore) {
    co_await engine::NextFrame();
    SetCanvas(_canvas.Get(), true);
    if (_config.allowAnimationSkip) {
        // HideScreen cancels the source at the end of each showing, so the next delay needs a
        // fresh one.
        _interactionCanvasCancelSource.Cancel();
        _interactionCanvasCancelSource = engine::CancellationTokenSource();
        StartRoutine(InteractionCanvasAfterDelay(_interactionCanvasCancelSource.GetToken()),
                     kSkipDelayTag);
    }
    LeaderboardLayout* layout = _layout.Get();
    if (!layout) co_return;
    const int rank = layout->GetPlayerRank();
    // The roll sound and the opening vibration are for ranks 2 to 9999, the same bounds Launch
    // applies before it climbs.
    if (rank >= 2 && rank <= LeaderboardConst::lastRank - 1) {
        if (LeaderboardAudio* audio = _audio.Get()) audio->Play(_config.rollSFX);
        if (LeaderboardHaptic* haptic = _haptic.Get()) haptic->VibrateMedium();
    }
    layout->Initialize(previousScore, newScore);
    // The threshold is a share of the ranks earned, rounded to whole steps: 0.25 of 10 ranks is
    // 2.5, which becomes 3. A share that rounds to 0 turns the step vibrations off. It must reach
    // the haptic component before ShowAsync, whose climb reports the steps.
    _rankVibrationThreshold =
        static_cast<int>(std::lround(_config.vibrationThreshold * layout->GetRankEarned(newScore)));
    if (LeaderboardHaptic* haptic = _haptic.Get()) {
        haptic->_rankVibrationThreshold = _rankVibrationThreshold;
    }
    co_await layout->ShowAsync();
    // With skipping allowed, the finished climb stays on screen until the player continues.
    if (!_config.allowAnimationSkip) Close();
}

engine::Routine Leaderboard::InteractionCanvasAfterDelay(engine::CancellationToken token) {
    // A cancelled delay has already brought the layer. Polled frame by frame: g++ 12 releases
    // a token captured in a co_await expression's temporaries twice.
    const engine::Time& time = engine::Engine::Get().GetTime();
    const double end = time.GetTimeAsDouble() + _config.delaySkipBtn;
    while (!token.IsCancellationRequested() && time.GetTimeAsDouble() < end) {
        co_await engine::NextFrame();
    }
    // HideScreen cancels the delay too, and bringing the layer then would leave it over a hidden
    // screen.
    if (token.IsCancellationRequested()) co_return;
    SetCanvas(_interactionCanvas.Get(), true);
}

// Before the delay has run out, the first press only brings the continue layer and the second one
// closes the screen.
void Leaderboard::Next() {
    if (!_config.allowAnimationSkip) return;
    if (IsInteractionCanvasVisible()) {
        Stop();
    } else {
        ShowInteractionCanvas();
    }
}

void Leaderboard::ShowInteractionCanvas() {
    _interactionCanvasCancelSource.Cancel();
    SetCanvas(_interactionCanvas.Get(), true);
}

void Leaderboard::Stop() {
    // Showing is stopped first; otherwise it could resume from the cancelled climb and, with
    // skipping off, close the screen a second time.
    StopRoutines(kShowingTag);
    Close();
}

void Leaderboard::Close() {
    HideScreen();
    // The action is kept after the call, because Restart starts a new showing without supplying
    // another.
    if (_leaderboardEnded) _leaderboardEnded();
}

void Leaderboard::HideScreen() {
    _interactionCanvasCancelSource.Cancel();
    StopRoutines(kSkipDelayTag);
    if (LeaderboardLayout* layout = _layout.Get()) layout->Hide();
    if (LeaderboardAudio* audio = _audio.Get()) audio->Stop();
    SetCanvas(_canvas.Get(), false);
    SetCanvas(_interactionCanvas.Get(), false);
}

void Leaderboard::Restart(int previousScore, int newScore) {
    StopRoutines(kShowingTag);
    HideScreen();
    StartRoutine(Showing(previousScore, newScore), kShowingTag);
}

// The canvas state is the only record of visibility, so a showing still waiting for its first
// frame does not count as visible.
bool Leaderboard::IsVisible() const {
    const engine::Canvas* canvas = _canvas.Get();
    return canvas && canvas->IsEnabled();
}

bool Leaderboard::IsInteractionCanvasVisible() const {
    const engine::Canvas* canvas = _interactionCanvas.Get();
    return canvas && canvas->IsEnabled();
}

int Leaderboard::GetNextRank(int previousScore, int newScore) const {
    return _layout.Get()->GetNextRank(previousScore, newScore);
}

int Leaderboard::GetNextRankFromStep(int previousScore, int newScore, int rankStep) const {
    return _layout.Get()->GetNextRankFromStep(previousScore, newScore, rankStep);
}

int Leaderboard::GetRankEarned(int newScore) const {
    return _layout.Get()->GetRankEarned(newScore);
}
