/*
 * Draws one skin's slot and routes its tap by the skin's unlocked flag. The flag is read anew at
 * each call, so a tap follows the current state even before the icon is refreshed.
 */
#include "meta/skin_slot.h"

#include "engine/ui/image.h"

void SkinSlot::Refresh() {
    engine::Image* image = icon.Get();
    if (!image || !skin) return;
    if (skin->unlocked) {
        image->SetSprite(skin->icon);
        // White removes the tint that an earlier locked refresh may have left.
        image->SetColor(engine::Color::White());
    } else {
        image->SetSprite(skin->lockedIcon);
        image->SetColor(LockedIconColor);
    }
}

void SkinSlot::UseSkin() {
    InventoryManager* inventory = InventoryManager::instance.Get();
    if (!inventory || !skin) return;
    if (skin->unlocked) {
        inventory->UseSkin(skin->id);
    } else {
        inventory->SkinHelp(skin);
    }
}
