#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

/// The root of a skin object: the ball's looks (normal or burning, hanging or flying), its
/// home-screen shadow and its chain effects. Effects a skin lacks stay absent.
class BallSkin : public engine::Component {
public:
    /// Drawn under the ball on the home screen; follows the skin 0.3 below while active.
    engine::Handle<engine::GameObject> shadow;
    engine::Handle<engine::GameObject> normalState;
    engine::Handle<engine::GameObject> fireState;
    std::vector<engine::Handle<engine::GameObject>> idleState;
    std::vector<engine::Handle<engine::GameObject>> flyingState;
    engine::Handle<engine::ParticleSystem> smokeParticles;
    engine::Handle<engine::ParticleSystem> fireParticles;
    engine::Handle<engine::ParticleSystem> ashesParticles;

    /// Normal look off and fire look on when burning, and the reverse.
    void SetBurning(bool state);
    /// Idle looks off and flying looks on when flying, and the reverse.
    virtual void SetFlying(bool state);

    void LateUpdate() override;
};
