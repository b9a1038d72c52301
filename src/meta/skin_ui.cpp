#include "meta/skin_ui.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/inventory_manager.h"

void SkinUI::OnEnable() {
    InventoryManager* inventory = InventoryManager::instance.Get();
    if (!inventory) return;
    size_t unlocked = inventory->GetPlayerSkinList().size();
    size_t total = inventory->GetSkinList().size();
    if (engine::Text* text = skinProgressText.Get()) {
        text->SetText(std::to_string(unlocked) + " / " + std::to_string(total));
    }
    // The inventory always holds a skin; an empty one would leave the bar as it is.
    if (engine::Image* bar = skinProgressBar.Get(); bar && total > 0) {
        bar->SetFillAmount(static_cast<float>(unlocked) / static_cast<float>(total));
    }
}
