/*
 * Fills the inventory list from the inventory's skins and passes refreshes on to the slots.
 * Showing the list before Start has run refreshes nothing, since slotList is still empty then.
 */
#include "meta/skin_list.h"

#include "engine/scene/game_object.h"
#include "meta/inventory_manager.h"
#include "meta/skin_slot.h"

void SkinList::UpdateList() {
    for (const engine::Handle<SkinSlot>& slot : slotList) {
        // A handle whose slot is gone tests false and is skipped.
        if (slot) slot->Refresh();
    }
}

void SkinList::Start() {
    InventoryManager* inventory = InventoryManager::instance.Get();
    if (!inventory || !skinSlotPrefab) return;
    engine::Scene& scene = GetGameObject().GetScene();
    for (const InventorySkin& skin : inventory->GetSkinList()) {
        engine::GameObject* object = scene.Instantiate(skinSlotPrefab, &GetTransform());
        if (!object) continue;
        object->GetTransform().SetPosition(engine::Vec3());
        object->GetTransform().SetLocalScale(engine::Vec3::One());
        auto* slot = object->GetComponent<SkinSlot>();
        if (!slot) continue;
        // The slot shares the inventory's own record, so a later Refresh reads its current
        // unlocked flag.
        slot->skin = skin;
        slotList.push_back(slot);
    }
}
