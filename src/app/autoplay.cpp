#include "app/autoplay.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/shot_course.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/game_manager.h"
#include "leaderboard/leaderboard.h"
#include "screens/skin_unlock_popup.h"
#include "screens/ui_manager.h"
#include "services/brimble.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesPerMinute = 60 * 60;
/// A round this long is ended on purpose.
constexpr int kRoundLimitFrames = 10 * kFramesPerMinute;
/// Past the limit, a round that still goes on (no miss found) is ended by the round controller.
constexpr int kHardLimitFrames = kRoundLimitFrames + kFramesPerMinute;
/// Without a good moment for this long, the bot takes its chance.
constexpr int kPatienceFrames = 8 * 60;
/// Room to a rim the bot wants before it considers a moment good.
constexpr float kWantedSlack = 0.12f;
/// How often the bot taps a control that is still on screen.
constexpr int kScreenTapFrames = 20;

struct RoundStats {
    int score = 0;
    int best = 0;
    int hoops = 0;
    int perfects = 0;
    int bounces = 0;
    int frames = 0;
};

/// Plays rounds through the engine's input, as a person watching the swing would.
class Player {
public:
    Player(engine::Engine& engine, uint64_t seed) : engine_(engine), random_(seed) {}

    /// A round lasts from the first cut to the reload that the retry control (or a round without
    /// points) makes; a revive continues the same round.
    void BeginRound() {
        loadCount_ = engine_.GetScene().GetLoadCount();
        stats_ = RoundStats{};
        GameManager* game = GameManager::instance.Get();
        lastScore_ = game ? game->score : 0;
        ResetAim();
        reviveDecided_ = false;
    }

    /// One frame of the round begun last; true once the round is over (its stats are final).
    bool PlayFrame(const std::function<void()>& step = {}) {
        GameManager* game = GameManager::instance.Get();
        if (!game) return true;
        ReleaseIfPressed();
        bool playing = !game->IsClosed() && !IsShown(ExtraLifePanel());
        if (playing && WantsTap(*game, stats_.frames >= kRoundLimitFrames)) {
            Press(TapPoint());
            ResetAim();
        } else if (!playing && !UseEndScreens(stats_.frames)) {
            Restart();  // no screens in this scene: the restart control's own steps
        }
        if (stats_.frames >= kHardLimitFrames && playing) game->GameOver();

        if (step) {
            step();
        } else {
            engine_.Step(kFrameSeconds);
        }
        // The platforms take the frame's sound and vibration requests; nobody plays them here.
        engine_.GetAudio().Drain();
        ++stats_.frames;
        ++totalFrames_;

        if (engine_.GetScene().GetLoadCount() != loadCount_) return true;
        if (game->score != lastScore_) {
            Count(*game, game->score - lastScore_, stats_);
            lastScore_ = game->score;
        }
        if (game->IsClosed()) {
            stats_.score = game->score;
            stats_.best = game->bestScore;
        }
        return false;
    }

    const RoundStats& Stats() const { return stats_; }

    /// The restart control: the flag, then a reload of the scene.
    void Restart() {
        ReleaseIfPressed();
        GameManager::restart = true;
        engine_.GetScene().ReloadAtEndOfFrame();
    }

    long long TotalFrames() const { return totalFrames_; }

private:
    static void Count(const GameManager& game, int points, RoundStats& stats) {
        ++stats.hoops;
        int chain = game.chainPerfect;
        bool perfect = chain > 1;
        if (perfect) ++stats.perfects;
        if (points == (perfect ? 2 * chain : 2)) ++stats.bounces;
    }

    void Press(engine::Vec2 point) {
        engine_.GetInput().PressPointer(point);
        pressedAt_ = point;
        pressed_ = true;
    }

    void ReleaseIfPressed() {
        if (!pressed_) return;
        engine_.GetInput().ReleasePointer(pressedAt_);
        pressed_ = false;
    }

    static bool IsShown(const engine::GameObject* object) {
        return object && object->IsActiveInHierarchy();
    }

    static engine::GameObject* ExtraLifePanel() {
        UIManager* ui = UIManager::instance.Get();
        return ui ? ui->references.extraLifeObject.Get() : nullptr;
    }

    /// The centre of a UI element in screen pixels.
    engine::Vec2 ScreenCentre(engine::GameObject& object) const {
        auto* rect = object.GetComponent<engine::RectTransform>();
        auto* canvas = object.GetComponentInParent<engine::Canvas>();
        if (!rect || !canvas) return TapPoint();
        engine::Vec2 corners[4];
        rect->GetCanvasCorners(corners);
        engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        return canvas->GetRootCanvas()->GetCanvasToScreen(engine_.GetScreen()).Apply(centre);
    }

    /// Taps a control, now and then again while it is still there (it may be sliding in).
    void TapControl(engine::GameObject* control, int frame) {
        if (!IsShown(control) || frame % kScreenTapFrames != 0) return;
        Press(ScreenCentre(*control));
    }

    /// Goes through the end of a round as a player would: the revive offer taken or declined
    /// by a seeded coin, adverts watched, pop-ups closed, then retry (or next level). False
    /// when the scene has no screens.
    bool UseEndScreens(int frame) {
        UIManager* ui = UIManager::instance.Get();
        if (!ui) return false;
        if (Brimble::IsAdvertShowing()) return true;  // watched to the end
        UIManager::EditorReferences& r = ui->references;
        if (!reviveDecided_ &&
            (IsShown(r.extraLifeObject.Get()) || IsShown(r.altExtraLifeButton.Get()))) {
            reviveDecided_ = true;
            takeRevive_ = random_.Value() < 0.5f;
        }
        if (SkinUnlockPopup* popup = r.skinUnlockPopup.Get();
            popup && IsShown(&popup->GetGameObject())) {
            if (auto* close = popup->GetGameObject().GetComponentInChildren<engine::Button>()) {
                TapControl(&close->GetGameObject(), frame);
            }
            return true;
        }
        if (Leaderboard* board = r.leaderboard.Get(); board && board->IsVisible()) {
            // Continue: once to bring the control when the climb allows it, then to close.
            if (engine::Canvas* layer = board->_interactionCanvas.Get()) {
                if (board->IsInteractionCanvasVisible()) {
                    TapControl(FindChild(layer->GetGameObject(), "Next"), frame);
                }
            }
            return true;
        }
        if (engine::GameObject* offer = r.extraLifeObject.Get(); IsShown(offer)) {
            if (takeRevive_) {
                TapControl(FindChild(*offer, "Revive"), frame);
            } else {
                TapControl(r.extraLifeDeclineObject.Get(), frame);
            }
            return true;
        }
        if (IsShown(r.gameOverUIObject.Get())) {
            if (takeRevive_ && IsShown(r.altExtraLifeButton.Get())) {
                TapControl(r.altExtraLifeButton.Get(), frame);
            } else if (engine::Image* retry = r.retryImage.Get()) {
                TapControl(&retry->GetGameObject(), frame);
            }
            return true;
        }
        if (IsShown(r.levelSuccessUIObject.Get())) {
            if (engine::Image* next = r.nextImage.Get()) TapControl(&next->GetGameObject(), frame);
        }
        return true;
    }

    static engine::GameObject* FindChild(engine::GameObject& parent, std::string_view name) {
        for (engine::Transform* child : parent.GetTransform().GetChildren()) {
            if (child->GetGameObject().GetName() == name) return &child->GetGameObject();
        }
        return nullptr;
    }

    engine::Vec2 TapPoint() const {
        const engine::Screen& screen = engine_.GetScreen();
        return {screen.width * 0.5f, screen.height * 0.4f};
    }

    void ResetAim() {
        waitedFrames_ = 0;
        tapIn_ = -1;
    }

    /// A person's timing: mostly on the moment, sometimes a little late, now and then a slip.
    int ReactionFrames() {
        float roll = random_.Value();
        if (roll < 0.55f) return 0;
        if (roll < 0.80f) return 1;
        if (roll < 0.92f) return random_.Range(2, 4);
        return random_.Range(4, 12);
    }

    bool WantsTap(GameManager& game, bool endOnPurpose) {
        Ball* ball = game.CurrentBall();
        BallAnchor* anchor = ball ? ball->anchor.Get() : nullptr;
        if (!anchor || !anchor->canBeReleased || anchor->isCut || anchor->target.Get() != ball) {
            ResetAim();
            return false;
        }
        engine::Vec3 position = ball->GetTransform().GetPosition();
        ++waitedFrames_;
        bool tracked = waitedFrames_ > 2;
        engine::Vec3 before = previous_[0];
        engine::Vec3 beforeThat = previous_[1];
        previous_[1] = previous_[0];
        previous_[0] = position;
        if (waitedFrames_ == 1) shot_ = ShotCourse::Study(game, *ball);
        if (tapIn_ >= 0) return tapIn_-- == 0;
        if (!tracked) return false;

        float now = 0.0f;
        if (!Aim(*ball, *anchor, position, position - anchor->lastPosition, now)) return false;
        if (endOnPurpose) return waitedFrames_ > 20 && now < 0.0f;
        if (waitedFrames_ > kPatienceFrames) return true;
        if (now < kWantedSlack) return false;

        // The swing is smooth: the next frame's position follows from the last three.
        engine::Vec3 next = position * 3.0f - before * 3.0f + beforeThat;
        float then = 0.0f;
        if (!Aim(*ball, *anchor, next, next - position, then) || then >= now) return false;
        tapIn_ = ReactionFrames();
        return tapIn_-- == 0;
    }

    /// The room to the rims a cut would leave (negative: no clean pass) with the ball at
    /// `position` having moved by `momentum` in the last frame.
    bool Aim(Ball& ball, BallAnchor& anchor, engine::Vec3 position, engine::Vec3 momentum,
             float& slack) {
        if (!shot_.valid) return false;
        slack = shot_.CutSlack(ball, anchor, position, momentum, static_cast<float>(kFrameSeconds));
        return true;
    }

    engine::Engine& engine_;
    RoundStats stats_;
    int loadCount_ = 0;
    int lastScore_ = 0;
    engine::Random random_;
    ShotCourse shot_;
    /// The ball's position in the last two frames.
    engine::Vec3 previous_[2];
    int waitedFrames_ = 0;
    int tapIn_ = -1;
    bool pressed_ = false;
    engine::Vec2 pressedAt_;
    bool reviveDecided_ = false;
    bool takeRevive_ = false;
    long long totalFrames_ = 0;
};

}  // namespace

struct AutoplayRun::State {
    State(engine::Engine& e, uint64_t seed) : player(e, seed) {}
    Player player;
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
    long long total = 0;
    int best = 0;
    int round = 0;
    bool inRound = false;
};

AutoplayRun::AutoplayRun(engine::Engine& engine, int rounds, std::ostream& out)
    : rounds_(rounds), out_(out) {
    engine::Scene& scene = engine.GetScene();
    if (scene.GetLoadCount() == 0) scene.Load();
    state_ = std::make_unique<State>(engine, engine.GetRandom().NextU64());
}

AutoplayRun::~AutoplayRun() = default;

bool AutoplayRun::StepFrame() {
    if (done_) return false;
    State& s = *state_;
    if (!s.inRound) {
        if (s.round == rounds_) {
            WriteSummary();
            return false;
        }
        ++s.round;
        s.player.BeginRound();
        s.inRound = true;
    }
    if (!s.player.PlayFrame()) return true;
    s.inRound = false;
    const RoundStats& stats = s.player.Stats();
    s.total += stats.score;
    s.best = stats.best;
    out_ << "round " << s.round << " score " << stats.score << " best " << stats.best << " hoops "
         << stats.hoops << " perfects " << stats.perfects << " bounces " << stats.bounces
         << " frames " << stats.frames << '\n';
    if (s.round == rounds_) WriteSummary();
    return !done_;
}

void AutoplayRun::WriteSummary() {
    State& s = *state_;
    done_ = true;
    double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - s.wallStart).count();
    double simSeconds = static_cast<double>(s.player.TotalFrames()) * kFrameSeconds;
    double mean = rounds_ > 0 ? static_cast<double>(s.total) / rounds_ : 0.0;
    double speedup = wallSeconds > 0.0 ? simSeconds / wallSeconds : 0.0;
    out_ << std::fixed << "rounds " << rounds_ << " mean " << std::setprecision(2) << mean
         << " best " << s.best << " sim-seconds " << std::setprecision(1) << simSeconds
         << " wall-seconds " << std::setprecision(3) << wallSeconds << " speedup "
         << std::setprecision(0) << speedup << "x\n";
    out_.unsetf(std::ios::floatfield);
}

struct AutoplayBot::State {
    State(engine::Engine& e, uint64_t seed) : player(e, seed) {}
    Player player;
};

AutoplayBot::AutoplayBot(engine::Engine& engine) {
    engine::Scene& scene = engine.GetScene();
    if (scene.GetLoadCount() == 0) scene.Load();
    state_ = std::make_unique<State>(engine, engine.GetRandom().NextU64());
    state_->player.BeginRound();
}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::Step(const std::function<void()>& step) {
    if (state_->player.PlayFrame(step)) state_->player.BeginRound();
}

int RunAutoplay(engine::Engine& engine, int rounds, std::ostream& out) {
    AutoplayRun run(engine, rounds, out);
    while (run.StepFrame()) {
    }
    return 0;
}
