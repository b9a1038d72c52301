#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "meta/inventory_manager.h"

namespace engine {
class Image;
}

/// One inventory skin in the inventory list: its icon while unlocked, its tinted locked icon
/// otherwise.
class SkinSlot : public engine::Component {
public:
    InventorySkin skin;
    engine::Handle<engine::Image> icon;
    engine::Color LockedIconColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);

    void Refresh();
    /// Tap: an unlocked skin is selected, a locked one goes to the inventory's help.
    void UseSkin();
    void Start() override { Refresh(); }
};
