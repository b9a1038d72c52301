#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/animation_clip.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays the states of a controller on its object and the objects below it: every frame (game
/// time, times `speed`) the current state's tracks are applied. Enabling the animator plays the
/// controller's first state from the start.
class Animator : public Component {
public:
    const std::shared_ptr<const AnimatorController>& GetController() const { return controller_; }
    /// Switching controllers plays the new one's first state from the start.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    /// Plays a state of the controller from `normalizedTime` (0 the start, 1 the end) and applies
    /// its first frame at once; an unknown state is ignored. The layer is accepted for the usual
    /// call shape; there is one layer.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    /// The state playing, or nullptr.
    const AnimationClip* GetCurrentState() const { return state_; }
    /// Seconds into the state / its length; above 1 once a one-shot state has ended.
    float GetNormalizedTime() const;

    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    std::shared_ptr<const AnimatorController> controller_;
    const AnimationClip* state_ = nullptr;
    float time_ = 0.0f;
    float speed_ = 1.0f;
};

}  // namespace engine
