/*
 * Takes the inventory's current skin once, at start, and draws its picture; with no inventory or
 * no skin, the sprite stays as it was.
 */
#include "game/use_skin.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "meta/inventory_manager.h"

void UseSkin::Start() {
    InventoryManager* inventory = InventoryManager::instance.Get();
    if (!inventory) return;
    skin = inventory->GetCurrentSkin();
    if (!skin) return;
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(skin->sprite);
}
