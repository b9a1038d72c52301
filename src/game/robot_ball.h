#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class TextMesh;
}

/// A skin add-on that prints the round's score on the ball.
class RobotBall : public engine::Component {
public:
    std::vector<engine::Handle<engine::TextMesh>> _scoreTexts;

    void LateUpdate() override;
};
