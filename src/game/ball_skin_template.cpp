/*
 * Builds the object a skin is shown with: normal and burning pictures, optional overlays, a
 * shadow, three particle effects and at most one add-on. MakeBallSkinTemplate returns a function
 * that keeps the look and runs BuildSkin for each new object. BuildSkin adds the parts under one
 * root and hands the switchable ones to its BallSkin, which later turns them on and off. A new
 * object starts in the normal, hanging state, with its shadow active and its effects not yet
 * playing.
 */
#include "game/ball_skin_template.h"

#include <utility>

#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "game/ball_skin.h"
#include "game/draw_orders.h"
#include "game/poop_ball.h"
#include "game/poop_fly.h"
#include "game/robot_ball.h"
#include "game/skin_art.h"
#include "game/template_parts.h"
#include "game/use_skin.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::Transform;

constexpr float kFlyForce = 14.0f;
// Seconds each wing picture shows; a full beat is twice this, 0.12 s.
constexpr float kFlyWingBeat = 0.06f;

// Sets what the three effects have in common. Callers refine it afterwards, so smoke replaces the
// sorting order and ashes the sprite.
ParticleSystem* AddParticles(Scene& scene, const char* name, GameObject& parent) {
    auto* particles = AddChild(scene, name, parent)->AddComponent<ParticleSystem>();
    particles->SetSprite(engine::SpriteLibrary::Default().Get("soft_circle"));
    particles->SetSortingOrder(draw_orders::kBallEffect);
    // Without this, smoke, fire and ashes would all go off as soon as the skin is made.
    particles->main.playOnAwake = false;
    // World space leaves emitted particles behind while the ball moves on, which gives a trail
    // instead of a cloud carried along.
    particles->main.simulationSpace = engine::SimulationSpace::World;
    return particles;
}

ParticleSystem* AddSmoke(Scene& scene, GameObject& parent) {
    ParticleSystem* smoke = AddParticles(scene, "Smoke", parent);
    smoke->SetSortingOrder(draw_orders::kTrail);
    smoke->main.startLifetime = {0.5f, 0.8f};
    smoke->main.startSpeed = {0.3f, 0.8f};
    smoke->main.startSize = {0.35f, 0.6f};
    smoke->main.startColor = {0.75f, 0.75f, 0.78f, 0.7f};
    // At 40 a second and 0.5 to 0.8 s of life, about 20 to 32 puffs are alive at once while it
    // plays.
    smoke->emission.rateOverTime = 40.0f;
    smoke->shape.radius = 0.2f;
    smoke->overLifetime.colorEnabled = true;
    // Ends at alpha 0, so puffs fade out instead of vanishing at the end of their life.
    smoke->overLifetime.color = engine::Gradient(Color::White(), Color(1, 1, 1, 0));
    smoke->overLifetime.sizeEnabled = true;
    smoke->overLifetime.sizeEnd = 2.2f;
    return smoke;
}

ParticleSystem* AddFire(Scene& scene, GameObject& parent) {
    ParticleSystem* fire = AddParticles(scene, "Fire", parent);
    fire->SetBlendMode(engine::BlendMode::Additive);
    fire->main.startLifetime = {0.25f, 0.45f};
    fire->main.startSpeed = {1.0f, 2.5f};
    fire->main.startSize = {0.45f, 0.8f};
    fire->main.startColor = {1.0f, 0.6f, 0.15f, 0.9f};
    fire->emission.rateOverTime = 70.0f;
    fire->shape.angle = 20.0f;
    fire->shape.radius = 0.25f;
    fire->overLifetime.colorEnabled = true;
    fire->overLifetime.color = engine::Gradient(
        {{0.0f, Color(1.0f, 0.9f, 0.5f, 1.0f)}, {1.0f, Color(0.9f, 0.15f, 0.05f, 0.0f)}});
    fire->overLifetime.sizeEnabled = true;
    fire->overLifetime.sizeEnd = 0.2f;
    return fire;
}

ParticleSystem* AddAshes(Scene& scene, GameObject& parent) {
    ParticleSystem* ashes = AddParticles(scene, "Ashes", parent);
    ashes->SetSprite(engine::SpriteLibrary::Default().Get("circle"));
    ashes->main.duration = 0.5f;
    ashes->main.loop = false;
    ashes->main.startLifetime = {0.5f, 0.9f};
    ashes->main.startSpeed = {2.0f, 4.0f};
    ashes->main.startSize = {0.06f, 0.14f};
    ashes->main.startColor = {0.2f, 0.18f, 0.17f, 1.0f};
    ashes->main.gravityModifier = 0.3f;
    ashes->main.drag = 1.5f;
    // With no steady rate and no looping, each play gives just the burst of 16 at time 0.
    ashes->emission.rateOverTime = 0.0f;
    ashes->emission.bursts = {{0.0f, 16}};
    ashes->shape.shape = engine::EmitterShape::Circle;
    ashes->shape.radius = 0.3f;
    ashes->overLifetime.colorEnabled = true;
    ashes->overLifetime.color = engine::Gradient(Color::White(), Color(1, 1, 1, 0));
    return ashes;
}

std::shared_ptr<const engine::AnimatorController> WingBeat(bool burning) {
    engine::AnimationTrack track;
    track.property = engine::AnimatedProperty::SpriteFrame;
    // Key values index `sprites`: picture 0 from 0 s, picture 1 from 0.06 s. The last key repeats
    // 1, so that picture holds until the clip loops at 0.12 s.
    track.keys = {{0.0f, 0.0f}, {kFlyWingBeat, 1.0f}, {2.0f * kFlyWingBeat, 1.0f}};
    track.sprites = {skin_art::Fly(true, burning), skin_art::Fly(false, burning)};
    engine::AnimationClip clip;
    clip.name = "Buzz";
    clip.length = 2.0f * kFlyWingBeat;
    clip.loop = true;
    clip.tracks.push_back(std::move(track));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = burning ? "FlyFire" : "Fly";
    controller->states.push_back(std::move(clip));
    return controller;
}

void AddFlies(Scene& scene, GameObject& parent) {
    // Painted once and shared: a skin object is made on every skin change.
    static const std::shared_ptr<const engine::AnimatorController> normalBeat = WingBeat(false);
    static const std::shared_ptr<const engine::AnimatorController> fireBeat = WingBeat(true);
    auto* swarm = AddChild(scene, "Flies", parent)->AddComponent<PoopBall>();
    swarm->flyAnimation = normalBeat;
    swarm->flyFireAnimation = fireBeat;
    std::shared_ptr<const engine::AnimatorController> normal = swarm->flyAnimation;
    // Captures the controller by value, so the shared pointer keeps it alive for flies made after
    // this function has returned. The scene comes in as an argument and is not captured.
    swarm->flyPrefab = [normal](Scene& s, Transform* flyParent) {
        GameObject* object = s.CreateObject("Fly", flyParent);
        // The front() calls need a state with a track and a sprite, which WingBeat provides. The
        // fly thus starts on the first picture of its clip.
        auto* sprite = AddSprite(*object, normal->states.front().tracks.front().sprites.front(),
                                 draw_orders::kBallEffect);
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetController(normal);
        auto* fly = object->AddComponent<PoopFly>();
        fly->renderer = sprite;
        fly->animatorController = animator;
        fly->force = kFlyForce;
        return object;
    };
}

void AddScoreScreen(Scene& scene, GameObject& parent, Color color) {
    GameObject* screen = AddChild(scene, "Score", parent);
    auto* robot = screen->AddComponent<RobotBall>();
    auto* text = AddChild(scene, "ScoreText", *screen)->AddComponent<engine::TextMesh>();
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetFontSize(40);
    text->SetCharacterSize(0.01f);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetColor(color);
    text->SetSortingOrder(draw_orders::kBallOverlay);
    robot->_scoreTexts.emplace_back(text);
}

void AddInventoryBadge(Scene& scene, GameObject& parent) {
    GameObject* badge = AddChild(scene, "Badge", parent);
    badge->GetTransform().SetLocalScale({0.45f, 0.45f, 1.0f});
    AddSprite(*badge, engine::SpriteLibrary::Default().Get("deco_star"), draw_orders::kBallOverlay);
    badge->AddComponent<UseSkin>();
}

GameObject* BuildSkin(Scene& scene, Transform* parent, const BallSkinLook& look) {
    GameObject* root = scene.CreateObject("Skin", parent);
    auto* skin = root->AddComponent<BallSkin>();

    GameObject* normal = AddChild(scene, "Normal", *root);
    AddSprite(*normal, look.normal, draw_orders::kBall);
    skin->normalState = normal;
    GameObject* fire = AddChild(scene, "Fire", *root);
    AddSprite(*fire, look.burning, draw_orders::kBall);
    // Matches SetBurning(false), so one of the two pictures shows before the first call.
    fire->SetActive(false);
    skin->fireState = fire;

    // With one overlay missing neither is made; both lists stay empty and BallSkin::SetFlying has
    // nothing to switch.
    if (look.idleOverlay && look.flyingOverlay) {
        GameObject* idle = AddChild(scene, "Idle", *root);
        AddSprite(*idle, look.idleOverlay, draw_orders::kBallOverlay);
        skin->idleState.emplace_back(idle);
        GameObject* flying = AddChild(scene, "Flying", *root);
        AddSprite(*flying, look.flyingOverlay, draw_orders::kBallOverlay);
        flying->SetActive(false);
        skin->flyingState.emplace_back(flying);
    }

    GameObject* shadow = AddChild(scene, "Shadow", *root);
    AddSprite(*shadow, engine::SpriteLibrary::Default().Get("shadow"), draw_orders::kBallShadow);
    skin->shadow = shadow;

    skin->smokeParticles = AddSmoke(scene, *root);
    skin->fireParticles = AddFire(scene, *root);
    skin->ashesParticles = AddAshes(scene, *root);

    // Add-ons are further children of the root with components of their own, so BallSkin keeps no
    // handle to them.
    switch (look.addOn) {
        case BallSkinLook::AddOn::None:
            break;
        case BallSkinLook::AddOn::Flies:
            AddFlies(scene, *root);
            break;
        case BallSkinLook::AddOn::Score:
            AddScoreScreen(scene, *root, look.scoreColor);
            break;
        case BallSkinLook::AddOn::Inventory:
            AddInventoryBadge(scene, *root);
            break;
    }
    return root;
}

}  // namespace

engine::Template MakeBallSkinTemplate(std::shared_ptr<const BallSkinLook> look) {
    // The returned function owns a share of the look, which therefore lives as long as any copy of
    // the function. It must not be null, since each call dereferences it. BuildSkin takes it as
    // const, so building one object cannot alter the next.
    return [look = std::move(look)](Scene& scene, Transform* parent) {
        return BuildSkin(scene, parent, *look);
    };
}
