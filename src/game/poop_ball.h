#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace engine {
struct AnimatorController;
}
class Ball;
class PoopFly;

/// A skin add-on: a swarm of 4 to 6 flies around the ball, burning while the ball burns. The
/// flies live in the world, not under the ball, and die with the add-on.
class PoopBall : public engine::Component {
public:
    /// Builds one fly (a PoopFly at its root).
    engine::Template flyPrefab;
    std::shared_ptr<const engine::AnimatorController> flyAnimation;
    std::shared_ptr<const engine::AnimatorController> flyFireAnimation;

    const std::vector<engine::Handle<PoopFly>>& Flies() const { return _flies; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<engine::Handle<PoopFly>> _flies;
    engine::Handle<Ball> _ball;
};
