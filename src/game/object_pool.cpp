/*
 * Hands out copies of a template by probing the array of copies for an inactive one, and grows the
 * array when a round of probes finds none. Reallocate, run by Start or by an earlier GetNext,
 * fills the array through CreatePoolObject and refreshes _poolSize, which bounds the probes. No
 * list of free copies is kept: the copy's own active flag tells, so Probe activates a copy before
 * returning it.
 */
#include "game/object_pool.h"

#include <algorithm>

#include "engine/log/log.h"

void ObjectPool::Start() {
    if (!_pool) Reallocate();
    _poolSize = static_cast<int32_t>(_pool->size());
}

engine::GameObject* ObjectPool::GetNext() {
    if (!prefab) {
        engine::log::Error("ObjectPool '" + GetGameObject().GetName() + "' has no prefab");
        return nullptr;
    }
    while (true) {
        // Probe makes _poolSize - 1 probes, so a single slot would get none. An initialSize of 0
        // therefore grows until two slots exist.
        if (_poolSize >= 2) {
            if (engine::GameObject* copy = Probe()) return copy;
        }
        Reallocate();
        // A template that builds nothing would make the pool grow for ever.
        if (!_pool->empty() && !_pool->back()) {
            engine::log::Error("ObjectPool '" + GetGameObject().GetName() +
                               "': its prefab made no object");
            return nullptr;
        }
    }
}

engine::GameObject* ObjectPool::GetNextWhithoutReallocate() {
    return _poolSize < 2 ? nullptr : Probe();
}

engine::GameObject* ObjectPool::Probe() {
    for (int32_t i = 1; i < _poolSize; ++i) {
        // The steps add up: with 5 slots and the cursor at 0 the probes hit 1, 3, 1, 0. A nullptr
        // thus means that this round met no free copy, not that each slot was looked at.
        _index = (_index + i) % _poolSize;
        engine::GameObject* copy = (*_pool)[_index].Get();
        if (copy && !copy->IsActiveSelf()) {
            copy->SetActive(true);
            return copy;
        }
    }
    return nullptr;
}

void ObjectPool::Reallocate() {
    if (!_pool) {
        _pool.emplace();
        for (int32_t i = 0; i < std::max(initialSize, 0); ++i)
            _pool->emplace_back(CreatePoolObject());
    } else {
        // A pool that could not grow would make GetNext probe for ever.
        size_t oldSize = _pool->size();
        _pool->resize(oldSize + static_cast<size_t>(std::max(reallocationSize, 1)));
        for (size_t slot = _pool->size(); slot-- > oldSize;)
            (*_pool)[slot] = CreatePoolObject();
    }
    _poolSize = static_cast<int32_t>(_pool->size());
}

engine::GameObject* ObjectPool::CreatePoolObject() {
    if (!prefab) {
        engine::log::Error("ObjectPool '" + GetGameObject().GetName() + "' has no prefab");
        return nullptr;
    }
    engine::Scene& scene = GetGameObject().GetScene();
    // Deactivated inside the build, the copy wakes on its first activation rather than now.
    scene.BeginBuild();
    engine::GameObject* copy = prefab(scene, &GetTransform());
    if (copy) {
        // A template may ignore the parent it is given, yet each copy has to hang under the pool.
        if (copy->GetTransform().GetParent() != &GetTransform()) {
            copy->GetTransform().SetParent(&GetTransform(), false);
        }
        copy->SetActive(false);
    }
    scene.EndBuild();
    return copy;
}

void ObjectPool::ResetAll() {
    if (!_pool) return;
    for (const engine::Handle<engine::GameObject>& copy : *_pool) {
        if (copy) copy->SetActive(false);
    }
}
