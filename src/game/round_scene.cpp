/*
 * Builds a round's world in code: camera, walls, game-over zone, markers, pools, effects and
 * managers. BuildRound creates the camera first, because the walls, the zone and the glow become
 * its children and move with it. What the helpers return is gathered in one references struct,
 * which the GameManager receives at the end. All of it happens inside one scene build, so fields
 * can be filled in after AddComponent and before the components wake.
 */
#include "game/round_scene.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/background_cloud.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/ball_manager.h"
#include "game/ball_parameters.h"
#include "game/game_data.h"
#include "game/game_manager.h"
#include "game/hoop.h"
#include "game/object_pool.h"
#include "game/skin_item.h"
#include "meta/achievement_manager.h"
#include "meta/daily_connection_checker.h"
#include "meta/inventory_manager.h"
#include "ui/sounds.h"

namespace {

// Drawing order of the world: clouds, glow, course, ball, then the walls in
// front, so a ball swinging near a wall slips behind it.
constexpr int kGlowOrder = -40;
// Above the cut effect at 40, so the walls cover it, and below the title at 60.
constexpr int kWallOrder = 50;
constexpr int kCutEffectOrder = 40;
constexpr int kTitleOrder = 60;
// Children of the camera use -kCameraZ as their local z, which brings them back to world z 0: -10
// + 10.
constexpr float kCameraZ = -10.0f;
// The walls and the game-over zone ride with the camera; they reach well past
// the view.
constexpr float kWallHeightPerView = 3.0f;
constexpr float kZoneWidth = 40.0f;
// The walls' colour reaches this far past their solid part, so a screen wider than the play
// area shows the outer wall colour beyond it rather than the background.
constexpr float kWallReach = 20.0f;

std::shared_ptr<const engine::Sprite> LibrarySprite(const char* name) {
    return engine::SpriteLibrary::Default().Get(name);
}

engine::Camera* AddCamera(engine::Scene& scene, const CourseSettings& course) {
    engine::GameObject* object = scene.CreateObject("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform().SetPosition(
        engine::Vec3(course.cameraPosition.x, course.cameraPosition.y, kCameraZ));
    auto* camera = object->AddComponent<engine::Camera>();
    // The orthographic size is half the visible height; the helpers below double it where they
    // need the full height.
    camera->SetOrthographicSize(course.orthographicSize);
    return camera;
}

// Side is -1 for the left wall and 1 for the right; it mirrors both the wall's position and the
// offset of its box.
engine::SpriteRenderer* AddWall(engine::Scene& scene, engine::Transform& camera, const char* name,
                                float side, const GameData& data) {
    const CourseSettings& course = data.course;
    // With an orthographic size of 5 the view is 10 high and the wall 30.
    float height = course.orthographicSize * 2.0f * kWallHeightPerView;
    float width = course.wallThickness + kWallReach;
    engine::GameObject* object = scene.CreateObject(name, &camera);
    object->SetTag("SolidWall");
    // Half the width is added so that the inner edge, not the centre, lies at wallInnerX. With
    // wallInnerX 3 and thickness 5 the width is 25, the centre 15.5 and the wall spans 3 to 28
    // from the camera's middle.
    object->GetTransform().SetLocalPosition(
        engine::Vec3(side * (course.wallInnerX + width * 0.5f), 0.0f, -kCameraZ));
    object->GetTransform().SetLocalScale(engine::Vec3(width, height, 1.0f));
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    // Kinematic, so neither gravity nor the ball's hits push the wall away from the camera.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Solid only over the wall's thickness, at its inner side.
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    // The box is measured in the object's scaled space, so the thickness has to be given as a
    // share of the width: 5 / 25 = 0.2.
    float solid = course.wallThickness / width;
    box->SetSize(engine::Vec2(solid, 1.0f));
    // Shifts the box towards the play area. In the example the right wall's offset is -0.4, or -10
    // units once scaled, which puts the box's centre at 5.5 and its solid part from 3 to 8.
    box->SetOffset(engine::Vec2(-side * (1.0f - solid) * 0.5f, 0.0f));
    box->SetSharedMaterial({data.physics.walls.friction, data.physics.walls.bounciness});
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(LibrarySprite("white"));
    sprite->SetSortingOrder(kWallOrder);
    return sprite;
}

void AddGameOverZone(engine::Scene& scene, engine::Transform& camera,
                     const CourseSettings& course) {
    engine::GameObject* object = scene.CreateObject("GameOver", &camera);
    object->SetTag("GameOver");
    // The zone's top edge lies gameOverDepth below the bottom of the view. For orthographic size
    // 5, depth 1 and height 2 the centre is at -7 and the zone covers -6 down to -8.
    float y = -course.orthographicSize - course.gameOverDepth - course.gameOverHeight * 0.5f;
    object->GetTransform().SetLocalPosition(engine::Vec3(0.0f, y, -kCameraZ));
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    // This object is not scaled, so the box takes plain world units, unlike the walls' boxes.
    box->SetSize(engine::Vec2(kZoneWidth, course.gameOverHeight));
    // A trigger reports the ball's contact without stopping its fall.
    box->SetTrigger(true);
}

engine::SpriteRenderer* AddGlow(engine::Scene& scene, engine::Transform& camera,
                                const CourseSettings& course) {
    engine::GameObject* object = scene.CreateObject("InnerGlow", &camera);
    object->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, -kCameraZ));
    float size = course.orthographicSize * 2.4f;
    // The scale is 1.1 times the gap between the walls and 1.2 times the view's height.
    object->GetTransform().SetLocalScale(engine::Vec3(course.wallInnerX * 2.2f, size, 1.0f));
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(LibrarySprite("soft_circle"));
    sprite->SetSortingOrder(kGlowOrder);
    return sprite;
}

// An object without components that only carries a position.
engine::GameObject* AddMarker(engine::Scene& scene, const char* name, engine::Vec2 position) {
    engine::GameObject* object = scene.CreateObject(name);
    object->GetTransform().SetPosition(engine::Vec3(position.x, position.y, 0.0f));
    return object;
}

// The prefab has to be set before the pool's Start or first GetNext, since CreatePoolObject can
// make nothing without it. Both sizes keep ObjectPool's default of 24.
ObjectPool* AddPool(engine::Scene& scene, const char* name, engine::Template prefab) {
    engine::GameObject* object = scene.CreateObject(name);
    auto* pool = object->AddComponent<ObjectPool>();
    pool->prefab = std::move(prefab);
    return pool;
}

engine::GameObject* AddTitle(engine::Scene& scene, const CourseSettings& course) {
    engine::GameObject* object = scene.CreateObject("Title");
    // Placed in the world rather than under the camera, so it stays behind when the camera moves
    // on. The factor counts in half view heights: with size 5 the title sits 2.75 above the
    // camera's starting point.
    object->GetTransform().SetPosition(engine::Vec3(
        course.cameraPosition.x, course.cameraPosition.y + course.orthographicSize * 0.55f, 0.0f));
    auto* text = object->AddComponent<engine::TextMesh>();
    text->SetText("hoopdrop");
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetCharacterSize(0.12f);
    text->SetFontSize(96);
    text->SetColor(engine::Color::White());
    // Dark edges keep the white title readable on the palest skins.
    text->SetOutline(engine::Color(0.08f, 0.09f, 0.16f), 0.07f);
    text->SetSortingOrder(kTitleOrder);
    return object;
}

/// Two rope ends springing apart from the cut point; their sprites are tinted
/// and faded by the round controller.
std::shared_ptr<const engine::AnimatorController> CutController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Cut";
    engine::AnimationClip clip;
    clip.name = "CutAnim";
    clip.length = 0.3f;
    // Makes a two-key track over the whole clip; its last key at 0.3 has to agree with
    // clip.length.
    auto track = [](const char* path, engine::AnimatedProperty property, float from, float to) {
        engine::AnimationTrack t;
        t.path = path;
        t.property = property;
        t.keys = {{0.0f, from}, {0.3f, to}};
        return t;
    };
    using P = engine::AnimatedProperty;
    // The paths must match the names of the children made in AddCutEffect. Each piece moves 0.3
    // away from the cut, one up and one down, while its length shrinks to 0.3.
    clip.tracks = {track("Upper", P::PositionY, 0.05f, 0.35f),
                   track("Lower", P::PositionY, -0.05f, -0.35f),
                   track("Upper", P::ScaleY, 1.0f, 0.3f), track("Lower", P::ScaleY, 1.0f, 0.3f)};
    controller->states.push_back(std::move(clip));
    return controller;
}

engine::Animator* AddCutEffect(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateObject("CutParticles");
    for (const char* name : {"Upper", "Lower"}) {
        engine::GameObject* piece = scene.CreateObject(name, &object->GetTransform());
        // No track animates x, so the width of 0.08 set here stays.
        piece->GetTransform().SetLocalScale(engine::Vec3(0.08f, 0.3f, 1.0f));
        auto* sprite = piece->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(LibrarySprite("white"));
        sprite->SetSortingOrder(kCutEffectOrder);
        // Clear, so nothing shows until the round controller gives the pieces a colour.
        sprite->SetColor(engine::Color::Clear());
    }
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(CutController());
    // Stays inactive after the build; it has to be activated before the animation can be seen.
    object->SetActive(false);
    return animator;
}

// Creates the Sounds component that round_feedback reaches through Sounds::instance.
void AddSounds(engine::Scene& scene) {
    auto* sounds = scene.CreateObject("Sounds")->AddComponent<Sounds>();
    sounds->poc = {"poc"};
    sounds->woosh = {"woosh"};
    sounds->jingle = {"jingle"};
    sounds->flame = {"flame"};
    sounds->bigBounce = {"bigBounce"};
    sounds->bounces = {{"bounce1"}, {"bounce2"}, {"bounce3"}};
}

void AddBallManager(engine::Scene& scene, const GameData& data) {
    auto* balls = scene.CreateObject("BallManager")->AddComponent<BallManager>();
    balls->ballPrefab = MakeBallTemplate(data.physics);
    for (const std::unique_ptr<BallParameters>& skin : data.skins) {
        // The manager gets plain pointers while data keeps ownership, so data has to outlive the
        // manager.
        balls->ballParameters.push_back(skin.get());
    }
}

// Creates the AchievementManager that round_counters looks up, then the inventory and the daily
// checker. BuildRound calls this before it adds the GameManager, which relies on the first two.
void AddMetaManagers(engine::Scene& scene, const GameData& data) {
    auto* achievements =
        scene.CreateObject("AchievementManager")->AddComponent<AchievementManager>();
    achievements->EnableAchievements = data.achievements.EnableAchievements;
    achievements->references.achievementPrefabs = data.achievements.achievements;

    auto* inventory = scene.CreateObject("InventoryManager")->AddComponent<InventoryManager>();
    inventory->SkinParameter = data.inventory;

    scene.CreateObject("DailyConnectionChecker")->AddComponent<DailyConnectionChecker>();
}

}  // namespace

void BuildRound(engine::Scene& scene, const GameData& data) {
    const CourseSettings& course = data.course;
    // Gravity belongs to the engine's physics world, not to this scene, so it is set directly and
    // outside the build.
    engine::Engine::Get().GetPhysics().SetGravity(data.physics.gravity);
    scene.BeginBuild();

    engine::Camera* camera = AddCamera(scene, course);
    engine::Transform& view = camera->GetTransform();
    GameManager::EditorReferences references;
    references.outerWallLeft = AddWall(scene, view, "OuterWallLeft", -1.0f, data);
    references.outerWallRight = AddWall(scene, view, "OuterWallRight", 1.0f, data);
    AddGameOverZone(scene, view, course);
    references.innerGlow = AddGlow(scene, view, course);

    references.startPosition = AddMarker(scene, "StartPosition", course.startPosition);
    references.startHoopPosition = AddMarker(scene, "StartHoopPosition", course.startHoopPosition);
    references.hoopPool = AddPool(scene, "HoopPool", HoopTemplate);
    references.anchorPool = AddPool(scene, "AnchorPool", AnchorTemplate);
    references.cloudPool = AddPool(scene, "CloudPool", BackgroundCloudTemplate);
    references.skinItemPool = AddPool(scene, "SkinItemPool", SkinItemTemplate);
    references.title = AddTitle(scene, course);
    references.cutParticles = AddCutEffect(scene);
    // These colours are only handed over for the GameManager to use; nothing built here is tinted
    // with them.
    references.innerPerfect = engine::Color(1.0f, 0.55f, 0.15f);
    references.innerGlowPerfect = engine::Color(1.0f, 0.85f, 0.3f, 0.6f);
    references.outerPerfect = engine::Color(0.95f, 0.25f, 0.1f);

    AddSounds(scene);
    AddBallManager(scene, data);
    AddMetaManagers(scene, data);

    // Last, so the catalogue and the achievements are set up when it counts the
    // unlocked skins.
    auto* game = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    // Assigned once all the references are filled and before EndBuild, so the GameManager does not
    // wake without them.
    game->references = references;

    scene.EndBuild();
}
