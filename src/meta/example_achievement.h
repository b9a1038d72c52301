#pragma once

#include "meta/achievement.h"

/// The demonstration achievement: its state is the counter Example; like the base kind it
/// unlocks an inventory skin.
class ExampleAchievement : public Achievement {
public:
    int32_t GetRealCurrentState() const override;
};
