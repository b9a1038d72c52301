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

/// The skin pick-up placed on the course when the skin price is reached; touching it unlocks
/// and puts on the skin it shows.
class SkinItem : public engine::Component {
public:
    struct EditorReferences {
        engine::Handle<engine::SpriteRenderer> spriteRenderer;
    };

    EditorReferences references;
    /// The skin it unlocks; set by SetBallPrefab.
    const BallParameters* _parameters = nullptr;

    /// Shows and carries skin `b`.
    void SetBallPrefab(const BallParameters& b);
    /// The ball touched it: it goes back to its pool, the skin is unlocked, worn and selected
    /// for later rounds, and skin progress restarts.
    void PickUp();
};

/// The pooled pick-up: tag "SkinUnlock", a trigger circle and the skin's picture.
engine::GameObject* SkinItemTemplate(engine::Scene& scene, engine::Transform* parent);
