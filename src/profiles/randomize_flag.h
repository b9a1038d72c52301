#pragma once

#include <memory>

#include "engine/render/sprite.h"

class FlagPool;

class RandomizeFlag {
public:
    /// A uniformly random flag of the pool; none for an absent or empty pool.
    static std::shared_ptr<const engine::Sprite> GetRandomFlagSprite(const FlagPool* _list);
};
