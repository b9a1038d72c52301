/*
 * Dresses a background cloud with a random decoration of the given skin and builds the object that
 * carries it. The template wires the sprite renderer into the component's references;
 * SetRandomSprite needs that reference and does nothing without it.
 */
#include "game/background_cloud.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball_parameters.h"

namespace {

constexpr float kSideX = 5.25f;
constexpr float kMaxTurn = 30.0f;
// Behind the hoops, the ball and the walls.
constexpr int kCloudSortingOrder = -50;

}  // namespace

void BackgroundCloud::SetRandomSprite(const BallParameters& parameters) {
    engine::SpriteRenderer* sprite = references.spriteRenderer.Get();
    if (!sprite) return;
    engine::Random& random = engine::Engine::Get().GetRandom();
    int n = static_cast<int>(parameters.wallSprites.size());
    int m = static_cast<int>(parameters.wallSpritesSide.size());
    int k = random.Range(0, n + m);
    engine::Transform& transform = GetTransform();
    // One index covers both lists: with 3 wall and 2 side sprites, k = 1 is wall sprite 1 and k =
    // 4 is side sprite 4 - 3 = 1.
    if (k < n) {
        sprite->SetFlipX(random.Value() < 0.5f);
        sprite->SetSprite(parameters.wallSprites[k]);
        transform.SetLocalRotation(
            parameters.lockWallSpriteRotation ? 0.0f : random.Range(-kMaxTurn, kMaxTurn));
        return;
    }
    if (k - n >= m) return;  // a skin without any decoration sprite
    // The same draw decides flip and side, so the two stay matched: 0.3 gives a flipped sprite at
    // x = 5.25, 0.7 an unflipped one at x = -5.25.
    float r = random.Value();
    sprite->SetFlipX(r < 0.5f);
    sprite->SetSprite(parameters.wallSpritesSide[k - n]);
    engine::Vec3 position = transform.GetPosition();
    transform.SetPosition(engine::Vec3(r < 0.5f ? kSideX : -kSideX, position.y, 0.0f));
    transform.SetLocalRotation(0.0f);
}

engine::GameObject* BackgroundCloudTemplate(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject* object = scene.CreateObject("BackgroundCloud", parent);
    object->SetTag("BackgroundCloud");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSortingOrder(kCloudSortingOrder);
    auto* cloud = object->AddComponent<BackgroundCloud>();
    cloud->references.spriteRenderer = sprite;
    return object;
}
