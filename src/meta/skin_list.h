#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

class SkinSlot;

/// The inventory list: one slot per inventory skin, made once when it starts; every showing
/// refreshes them.
class SkinList : public engine::Component {
public:
    /// Builds one slot (a SkinSlot at its root).
    engine::Template skinSlotPrefab;
    std::vector<engine::Handle<SkinSlot>> slotList;

    void UpdateList();
    void Start() override;
    void OnEnable() override { UpdateList(); }
};
