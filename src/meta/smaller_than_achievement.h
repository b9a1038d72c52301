#pragma once

#include "meta/ball_rope_achievement.h"

/// Met when the state is at most the objective (a time to beat).
class SmallerThanAchievement : public BallRopeAchievement {
public:
    bool IsValid() const override;
};
