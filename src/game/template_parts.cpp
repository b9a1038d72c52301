/*
 * Builds the basic pieces of a game object in single calls: a placed child object, and a sprite
 * renderer with its picture and draw order. Both functions return what they created, so a template
 * can go on configuring it.
 */
#include "game/template_parts.h"

#include <utility>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

engine::GameObject* AddChild(engine::Scene& scene, const char* name, engine::GameObject& parent,
                             engine::Vec3 localPosition) {
    engine::GameObject* child = scene.CreateObject(name, &parent.GetTransform());
    child->GetTransform().SetLocalPosition(localPosition);
    return child;
}

engine::SpriteRenderer* AddSprite(engine::GameObject& object,
                                  std::shared_ptr<const engine::Sprite> sprite, int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}
