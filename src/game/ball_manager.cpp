/*
 * Creates balls and picks skins by scanning the catalogue; each of its three methods can return
 * null, so callers must test the result.
 */
#include "game/ball_manager.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "game/ball.h"
#include "game/ball_parameters.h"

Ball* BallManager::InstantiateBall(engine::Vec3 startPosition, float rotation) {
    engine::GameObject* object =
        GetGameObject().GetScene().Instantiate(ballPrefab, startPosition, rotation);
    return object ? object->GetComponent<Ball>() : nullptr;
}

const BallParameters* BallManager::GetBallWithId(std::string_view id) const {
    for (const BallParameters* skin : ballParameters) {
        if (skin->id == id) return skin;
    }
    return nullptr;
}

const BallParameters* BallManager::GetRandomLockedBall() const {
    std::vector<const BallParameters*> locked;
    for (const BallParameters* skin : ballParameters) {
        if (!skin->IsUnlocked() && !skin->IsUnlockableByAchievement()) locked.push_back(skin);
    }
    if (locked.empty()) return nullptr;
    // The upper bound is treated as exclusive: three locked skins give index 0, 1 or 2. With none,
    // the return above is needed, since no index would be valid.
    int index = engine::Engine::Get().GetRandom().Range(0, static_cast<int>(locked.size()));
    return locked[static_cast<size_t>(index)];
}
