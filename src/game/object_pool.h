#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

/// A growing set of copies of one template, all children of the pool's object. A copy is free
/// exactly while its object is inactive: deactivating a copy gives it back. The array of copies
/// only grows. Copies are made inactive, so their components wake when first handed out.
class ObjectPool : public engine::Component {
public:
    engine::Template prefab;
    int32_t initialSize = 24;
    int32_t reallocationSize = 24;

    /// A free copy, now active. Grows the pool as often as needed; nullptr only without a
    /// template (an error is logged).
    engine::GameObject* GetNext();
    /// The component of type T on GetNext()'s object.
    template <class T>
    T* GetNext() {
        engine::GameObject* object = GetNext();
        return object ? object->GetComponent<T>() : nullptr;
    }
    /// One round of GetNext's probes without growing: nullptr when they find no free copy.
    engine::GameObject* GetNextWhithoutReallocate();
    /// Creates the array (initialSize copies) or grows it by reallocationSize; the probe cursor
    /// stays where it is.
    void Reallocate();
    /// One new inactive copy under the pool, placed as the template places it.
    engine::GameObject* CreatePoolObject();
    /// Deactivates every copy.
    void ResetAll();
    /// The copies in slot order; nullptr before the pool is first filled.
    const std::vector<engine::Handle<engine::GameObject>>* pool() const {
        return _pool ? &*_pool : nullptr;
    }

    void Start() override;

private:
    /// Probes slots at growing steps (1, 2, 3, …) from the cursor, which keeps the last slot
    /// probed; activates and returns the first free copy.
    engine::GameObject* Probe();

    std::optional<std::vector<engine::Handle<engine::GameObject>>> _pool;
    int32_t _poolSize = 0;
    int32_t _index = -1;
};
