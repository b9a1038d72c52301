#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball.h"
#include "game/ball_parameters.h"
#include "game/ball_parameters_loader.h"
#include "game/physics_settings.h"
#include "support/engine_fixture.h"
#include "ui/sounds.h"

/// Pieces of a course built by hand, for tests of the ball, the anchor and the hoop without a
/// round controller.
namespace ball_test {

/// The real skin catalogue, read once per test program (records are immutable).
inline const std::vector<std::unique_ptr<BallParameters>>& Skins() {
    static const auto skins = LoadBallParameters(HOOPDROP_ASSETS_DIR "/skins.json");
    return skins;
}

inline const BallParameters& Skin(const std::string& id) {
    for (const auto& skin : Skins()) {
        if (skin->id == id) return *skin;
    }
    throw std::runtime_error("no skin " + id);
}

/// A ball from the real template, wearing `skin`, not yet hanging anywhere.
inline Ball* MakeBall(engine::Scene& scene, const PhysicsSettings& physics,
                      const BallParameters& skin, engine::Vec3 position = {}) {
    engine::GameObject* object = scene.Instantiate(MakeBallTemplate(physics), position, 0.0f);
    Ball* ball = object->GetComponent<Ball>();
    ball->SetParameters(skin);
    return ball;
}

/// Lets the ball fly as after a cut: dynamic, solid, no parent.
inline void Release(Ball& ball, engine::Vec2 velocity) {
    ball.GetTransform().SetParent(nullptr, true);
    ball.SetBodyType(engine::RigidbodyType2D::Dynamic);
    ball.SetTrigger(false);
    ball.SetVelocity(velocity);
}

/// A static box with a tag, solid or a trigger.
inline engine::GameObject* AddBox(engine::Scene& scene, const std::string& tag, engine::Vec2 center,
                                  engine::Vec2 size, bool trigger) {
    engine::GameObject* object = scene.CreateObject(tag);
    object->SetTag(tag);
    object->GetTransform().SetPosition(center);
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return object;
}

/// Sounds with one clip per cue and three bounce clips.
inline Sounds* AddSounds(engine::Scene& scene) {
    auto* sounds = scene.CreateObject("Sounds")->AddComponent<Sounds>();
    sounds->poc.clip = "poc";
    sounds->woosh.clip = "woosh";
    sounds->jingle.clip = "jingle";
    sounds->flame.clip = "flame";
    sounds->bigBounce.clip = "bigBounce";
    sounds->bounces = {{"bounce1"}, {"bounce2"}, {"bounce3"}};
    return sounds;
}

/// Names of the sounds asked for since the last call.
inline std::vector<std::string> TakeSounds(engine::Engine& engine) {
    std::vector<std::string> names;
    for (const auto& sound : engine.GetAudio().GetPendingSounds())
        names.push_back(sound.clip);
    engine.GetAudio().Drain();
    return names;
}

}  // namespace ball_test
