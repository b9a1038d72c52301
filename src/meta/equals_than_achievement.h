#pragma once

#include "meta/ball_rope_achievement.h"

/// Met when the state equals the objective exactly.
class EqualsThanAchievement : public BallRopeAchievement {
public:
    bool IsValid() const override;
};
