#pragma once

#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/scene.h"
#include "util/singleton_mb.h"

class Ball;
class BallParameters;

/// The catalogue of skins and the ball template, found through the singleton lookup.
class BallManager : public SingletonMB<BallManager> {
public:
    /// Builds the ball (a Ball at its root).
    engine::Template ballPrefab;
    /// The catalogue; lookups take the first match in this order. Records outlive the scene.
    std::vector<const BallParameters*> ballParameters;

    /// A new ball from `ballPrefab` at that pose, not parented.
    Ball* InstantiateBall(engine::Vec3 startPosition, float rotation);
    /// The first record with exactly this identifier, or null.
    const BallParameters* GetBallWithId(std::string_view id) const;
    /// A uniformly drawn record that is neither unlocked nor unlocked by an achievement, or
    /// null when there is none.
    const BallParameters* GetRandomLockedBall() const;
};
