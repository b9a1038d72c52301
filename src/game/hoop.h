#pragma once

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Collider;
class GameObject;
class Scene;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

/// A target the ball must drop through: a trigger inside the ring (tag "HoopTrigger") whose
/// downward exit is a pass, and two rims (tag "HoopCollider") whose touch spoils the perfect.
/// It scores the pass and plays its waves; a level's last hoop has its own look and effect.
class Hoop : public engine::Component {
public:
    struct EditorReferences {
        engine::Handle<engine::Collider> hoopTrigger;
        /// Ring halves drawn behind and in front of the ball.
        engine::Handle<engine::SpriteRenderer> backSpriterenderer;
        engine::Handle<engine::SpriteRenderer> frontSpriterenderer;
        /// The ring as a whole; shrunk away on a pass.
        engine::Handle<engine::GameObject> normalState;
        engine::Handle<engine::SpriteRenderer> innerWave;
        engine::Handle<engine::SpriteRenderer> outerWave;
        engine::Handle<engine::GameObject> finalState;
        engine::Handle<engine::GameObject> finalFX;
        std::vector<engine::Handle<engine::SpriteRenderer>> flags;
        std::vector<engine::Handle<engine::SpriteRenderer>> flagsStick;
    };

    EditorReferences references;
    /// False once the ball touched a rim since the last reset.
    bool isPerfect = true;
    /// Colour of the waves.
    engine::Color colorEffect = engine::Color::Clear();
    bool isFinal = false;

    /// The unpassed look and state, final or not.
    void ResetHoop(bool final);
    void SetSprites(std::shared_ptr<const engine::Sprite> backSprite,
                    std::shared_ptr<const engine::Sprite> frontSprite, engine::Color flagColor,
                    engine::Color flagStickColor);
    void SetColorEffect(engine::Color c) { colorEffect = c; }
    void EnableTrigger(bool state);
    /// The ball touched a rim.
    void OnCollideBorder() { isPerfect = false; }
    /// Scores a downward pass and plays its effects.
    void OnHoopEnter(bool withBounce);
    /// The outer wave of a perfect.
    void ShowPerfect();
    bool IsFinal() const { return isFinal; }
};

/// The pooled hoop: tag "Hoop", its trigger and rims, ring halves, waves, flags and final look.
engine::GameObject* HoopTemplate(engine::Scene& scene, engine::Transform* parent);
