#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/handle.h"

/// Helpers over lists of scene components.
class ListUtils {
public:
    /// Destroys the scene object of every listed component (absent ones are skipped), then
    /// empties the list.
    template <class C>
    static void ClearAndDestroy(std::vector<engine::Handle<C>>& list) {
        engine::Scene& scene = engine::Engine::Get().GetScene();
        for (const engine::Handle<C>& item : list) {
            if (item) scene.Destroy(&item->GetGameObject());
        }
        list.clear();
    }
};
