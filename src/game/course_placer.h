#pragma once

#include <cstdint>

#include "engine/math/vec.h"

class BallAnchor;
class GameManager;

/// Places the course of a round as the ball goes down: anchors, hoops with the round's one skin
/// pick-up, clouds; moves the camera and recycles what has scrolled out. It takes elements from
/// the round's pools and keeps the round's course fields (`currentGameElements`, `_lastAnchor`,
/// `cloudYPos`, `skinSpawn`, `hoopCount`), which stay the round controller's public state; the
/// rules of where things go are course_rules.
class CoursePlacer {
public:
    explicit CoursePlacer(GameManager& round) : round_(round) {}

    BallAnchor* AddAnchor(engine::Vec3 position);
    void AddNextHoop(float yPos);
    void AddNextHoop(engine::Vec3 position);
    void RepositionCamera(float yPos);
    /// Clouds every minStep to maxStep units (drawn per cloud) from cloudYPos down to `bottom`.
    void PlaceCloudsDownTo(float bottom, int32_t minStep, int32_t maxStep);

private:
    GameManager& round_;
};
