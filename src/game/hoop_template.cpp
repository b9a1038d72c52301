/*
 * Assembles the hoop object from child objects and records each part that must change later in the
 * references of its Hoop component, which then drives them through handles instead of names. What
 * hangs under the ring object scales with it, so the halves and rims vanish together. The trigger,
 * waves, final look and confetti hang from the root and keep their own scale while the ring
 * shrinks. Waves, final look and confetti start inactive and wait for Hoop to switch them on.
 */
#include <memory>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/draw_orders.h"
#include "game/hoop.h"
#include "game/skin_art.h"
#include "game/template_parts.h"

namespace {

using engine::GameObject;
using engine::Scene;

// The library's ring halves are 2 units wide; at this scale the band's middle sits on the rims.
constexpr float kRingScale = 1.2f;
// Distance of each rim's centre from the middle of the hoop. With the radius of 0.12 a rim covers
// 0.98 to 1.22 on its side, close to the ring's drawn outer edge at 1.2. The trigger's width and
// the flags' places derive from this value too.
constexpr float kRimX = 1.1f;
constexpr float kRimRadius = 0.12f;
constexpr float kRimBounciness = 0.3f;
constexpr float kRimFriction = 0.1f;
// Thin, so that only a ball that went all the way through has left it downwards.
constexpr float kTriggerHeight = 0.2f;
// Height of the pennants above the hoop's centre line; the stick objects themselves sit on that
// line.
constexpr float kFlagTop = 1.4f;

std::shared_ptr<const engine::Sprite> Library(const char* name) {
    return engine::SpriteLibrary::Default().Get(name);
}

// Both halves share one place and scale, so only the sorting order puts one behind the ball and
// the other in front of it.
engine::SpriteRenderer* AddRingHalf(Scene& scene, GameObject& ring, const char* name,
                                    const char* sprite, int order) {
    GameObject* half = AddChild(scene, name, ring);
    half->GetTransform().SetLocalScale({kRingScale, kRingScale, 1.0f});
    return AddSprite(*half, Library(sprite), order);
}

// The tag marks the contact as a rim touch, as opposed to the trigger's pass. Rims are children of
// the ring, so their x is measured from its centre.
void AddRim(Scene& scene, GameObject& ring, const char* name, float x) {
    GameObject* rim = AddChild(scene, name, ring, {x, 0.0f, 0.0f});
    rim->SetTag("HoopCollider");
    auto* collider = rim->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(kRimRadius);
    // Friction comes first in the material, then bounciness.
    collider->SetSharedMaterial({kRimFriction, kRimBounciness});
}

// Inner and outer wave are built alike from one shared sprite. They differ only in what Hoop does
// with them: one shrinks to nothing, the other grows and fades.
engine::SpriteRenderer* AddWave(Scene& scene, GameObject& root, const char* name) {
    // Painted once: pools make hoops by the dozen on every scene load.
    static const std::shared_ptr<const engine::Sprite> waveSprite = skin_art::HoopWave();
    GameObject* wave = AddChild(scene, name, root);
    wave->SetActive(false);
    return AddSprite(*wave, waveSprite, draw_orders::kHoopWave);
}

// The sign of x picks the side: -1.1 gives a flipped pennant on the left, 1.1 an unflipped one on
// the right. Stick and pennant go into separate lists because SetSprites gives them separate
// colours.
void AddFlag(Scene& scene, GameObject& finalLook, Hoop::EditorReferences& references, float x) {
    GameObject* stick = AddChild(scene, "FlagStick", finalLook, {x, 0.0f, 0.0f});
    references.flagsStick.emplace_back(
        AddSprite(*stick, Library("flag_stick"), draw_orders::kHoopBack + 1));
    GameObject* flag = AddChild(scene, "Flag", finalLook, {x, kFlagTop, 0.0f});
    auto* pennant = AddSprite(*flag, Library("flag_pennant"), draw_orders::kHoopBack + 1);
    // Both pennants fly outwards.
    pennant->SetFlipX(x < 0.0f);
    references.flags.emplace_back(pennant);
}

// A single burst: the steady rate is 0 and looping is off, so all 48 pieces leave at time 0 and
// the last is gone after at most 1.4 s.
GameObject* AddConfetti(Scene& scene, GameObject& root) {
    GameObject* effect = AddChild(scene, "FinalFX", root);
    auto* confetti = effect->AddComponent<engine::ParticleSystem>();
    confetti->SetSprite(Library("white"));
    confetti->SetSortingOrder(draw_orders::kHoopEffect);
    confetti->main.duration = 1.0f;
    confetti->main.loop = false;
    confetti->main.startLifetime = {0.8f, 1.4f};
    confetti->main.startSpeed = {4.0f, 8.0f};
    confetti->main.startSize = {0.1f, 0.2f};
    confetti->main.startRotation = {0.0f, 360.0f};
    confetti->main.gravityModifier = 0.6f;
    confetti->main.drag = 1.0f;
    // In world space the pieces already thrown do not follow the hoop if it moves.
    confetti->main.simulationSpace = engine::SimulationSpace::World;
    confetti->emission.rateOverTime = 0.0f;
    confetti->emission.bursts = {{0.0f, 48}};
    confetti->shape.angle = 60.0f;
    confetti->shape.radius = 1.0f;
    confetti->overLifetime.colorEnabled = true;
    // Alpha stays at 1 for the first half of a piece's life and falls to 0 by its end, so pieces
    // fade out instead of popping away.
    confetti->overLifetime.color = engine::Gradient({{0.0f, {1.0f, 0.85f, 0.2f, 1.0f}},
                                                     {0.5f, {1.0f, 0.4f, 0.6f, 1.0f}},
                                                     {1.0f, {0.4f, 0.8f, 1.0f, 0.0f}}});
    confetti->overLifetime.angularVelocity = {-360.0f, 360.0f};
    effect->SetActive(false);
    return effect;
}

}  // namespace

engine::GameObject* HoopTemplate(engine::Scene& scene, engine::Transform* parent) {
    GameObject* root = scene.CreateObject("Hoop", parent);
    root->SetTag("Hoop");
    // The component is added before the parts because each of them is stored in its references as
    // it is built.
    auto* hoop = root->AddComponent<Hoop>();
    Hoop::EditorReferences& references = hoop->references;

    // The ring and its rims shrink away together once passed.
    GameObject* ring = AddChild(scene, "Normal", *root);
    references.normalState = ring;
    references.backSpriterenderer =
        AddRingHalf(scene, *ring, "Back", "ring_back", draw_orders::kHoopBack);
    references.frontSpriterenderer =
        AddRingHalf(scene, *ring, "Front", "ring_front", draw_orders::kHoopFront);
    AddRim(scene, *ring, "RimLeft", -kRimX);
    AddRim(scene, *ring, "RimRight", kRimX);

    GameObject* triggerObject = AddChild(scene, "Trigger", *root);
    triggerObject->SetTag("HoopTrigger");
    auto* trigger = triggerObject->AddComponent<engine::BoxCollider2D>();
    // The box spans exactly the gap between the inner edges of the rims: 2 × (1.1 - 0.12) = 1.96
    // units. Changing the rim position or radius resizes it as well.
    trigger->SetSize({2.0f * (kRimX - kRimRadius), kTriggerHeight});
    trigger->SetTrigger(true);
    references.hoopTrigger = trigger;

    references.innerWave = AddWave(scene, *root, "InnerWave");
    references.outerWave = AddWave(scene, *root, "OuterWave");

    GameObject* finalLook = AddChild(scene, "Final", *root);
    AddFlag(scene, *finalLook, references, -kRimX);
    AddFlag(scene, *finalLook, references, kRimX);
    // Hidden by default, so an ordinary hoop shows no flags; ResetHoop(true) brings them out for a
    // level's last hoop.
    finalLook->SetActive(false);
    references.finalState = finalLook;
    references.finalFX = AddConfetti(scene, *root);
    return root;
}
