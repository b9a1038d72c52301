#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
class Transform;
}  // namespace engine
class BallParameters;

/// A background decoration of the course, dressed with one of the current skin's wall or side
/// sprites.
class BackgroundCloud : public engine::Component {
public:
    struct EditorReferences {
        engine::Handle<engine::SpriteRenderer> spriteRenderer;
    };

    EditorReferences references;

    /// Takes a random wall sprite (anywhere, flipped and turned at random unless the skin locks
    /// the rotation) or side sprite (at x = +-5.25, unturned; a flipped one on the right).
    void SetRandomSprite(const BallParameters& parameters);
};

/// The pooled cloud: tag "BackgroundCloud", a sprite drawn behind the course.
engine::GameObject* BackgroundCloudTemplate(engine::Scene& scene, engine::Transform* parent);
