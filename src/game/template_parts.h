#pragma once

#include <memory>

#include "engine/math/vec.h"

namespace engine {
class GameObject;
class Scene;
class Sprite;
class SpriteRenderer;
}  // namespace engine

// Small steps the round's templates build their objects from.

/// A new child of parent at the given local position.
engine::GameObject* AddChild(engine::Scene& scene, const char* name, engine::GameObject& parent,
                             engine::Vec3 localPosition = {});
/// A sprite renderer on object showing sprite at the sorting order.
engine::SpriteRenderer* AddSprite(engine::GameObject& object,
                                  std::shared_ptr<const engine::Sprite> sprite, int order);
