#pragma once

#include <vector>

#include "app/shot_predictor.h"
#include "engine/math/vec.h"

class Ball;
class BallAnchor;
class GameManager;

/// What a cut of the hanging ball would fly through, read from the scene once per catch: the
/// next hoop below the ball, the rims near it, the side walls, gravity and the ball's body.
struct ShotCourse {
    FlightModel model;
    HoopTarget target;
    std::vector<RimCircle> obstacles;
    float mass = 1.0f;
    /// False when no hoop lies below the ball or its body cannot be read.
    bool valid = false;

    static ShotCourse Study(GameManager& game, Ball& ball);
    /// The room to the rims a cut would leave with the ball at `position` having moved by
    /// `momentum` in the last frame of `frameSeconds`; negative when the pass would not be
    /// clean. Only for a valid course.
    float CutSlack(Ball& ball, BallAnchor& anchor, engine::Vec3 position, engine::Vec3 momentum,
                   float frameSeconds) const;
};
