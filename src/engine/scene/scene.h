#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/game_object.h"

namespace engine {

class Scene;

/// A template ("prefab"): a factory that builds an object tree under parent and returns its root.
using Template = std::function<GameObject*(Scene& scene, Transform* parent)>;

/// Owns the game objects. Creation inside a build (a template, the scene builder) delays the
/// components' Awake until the whole tree is built and wired, so Awake sees its references set.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& factory, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& factory, Vec3 position, float rotation,
                            Transform* parent = nullptr);

    /// Destroys at the end of the frame, or after delay seconds of game time.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    /// Keeps a root object (the root of object's tree) across scene reloads.
    void DontDestroyOnLoad(GameObject* object);

    /// The builder is the scene's content; Load runs it, ReloadAtEndOfFrame runs it again after
    /// destroying every object not kept across reloads.
    void SetBuilder(std::function<void(Scene&)> builder) { builder_ = std::move(builder); }
    void Load();
    void ReloadAtEndOfFrame() { reloadRequested_ = true; }
    int GetLoadCount() const { return loadCount_; }

    /// A build scope: Awake/OnEnable of components added inside run when the outermost ends.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    /// The first active object with that name, in creation order.
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object->pendingDestroy_ && !includeInactive) continue;
            if (!includeInactive && !object->IsActiveInHierarchy()) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (!includeInactive && (object->pendingDestroy_ || !object->IsActiveInHierarchy())) {
                continue;
            }
            object->GetComponents(found);
        }
        return found;
    }
    const std::vector<GameObject*>& GetRootObjects() const { return roots_; }
    /// Grows with every change of the hierarchy: objects made or destroyed, components added,
    /// destroyed, enabled or disabled, activation and parents changed, and what components
    /// report through NoteChange. What is derived from the hierarchy may be kept while it stays.
    uint64_t GetVersion() const { return version_; }
    /// A change that views derived from the hierarchy depend on (a canvas's sorting, a canvas
    /// group's switches, a camera's depth).
    void NoteChange() { ++version_; }
    int GetObjectCount() const { return static_cast<int>(objects_.size()); }

    // Frame phases, called by the engine in its order.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void RunApplicationPause(bool paused);
    void RunApplicationQuit();
    /// Deferred destroys whose time has come, then a requested reload.
    void RunEndOfFrame();
    /// Game time as the engine counts it; timed destroys are measured on it.
    void SetGameTime(float time) { gameTime_ = time; }
    /// Destroys everything at once (the engine shutting down).
    void Clear();

    // Called by objects and components.
    void OnActivationChanged(GameObject& object, bool nowActive);
    void OnParentChanged(GameObject& object);
    void OnComponentAttached(Component& component);
    void OnComponentEnabledChanged(Component& component);

private:
    struct TimedDestroy {
        Handle<GameObject> object;
        float time;
    };

    void Awaken(Component& component);
    /// OnEnable/OnDisable with the bookkeeping of the live list (what the phases run).
    void GoLive(Component& component);
    void LeaveLive(Component& component);
    void CompactLive();
    /// The live components that run each per-frame callback, rebuilt when the live set changed.
    void RebuildPhaseLists();
    void RunPhase(std::vector<Component*>& list, bool Component::*runs,
                  void (Component::*callback)());
    void CollectActivated(GameObject& object, std::vector<Handle<Component>>& out);
    void CollectTree(GameObject& root, std::vector<GameObject*>& out);
    void DestroyNow(GameObject& object);
    /// A component going away: routines and delayed calls stopped, disabled; then marked dead
    /// and told it is destroyed.
    void Silence(Component& component);
    void Bury(Component& component);
    void FlushDestroys();
    void Compact();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> awake_;  // update order; nulled when destroyed, compacted per frame
    std::vector<Component*> live_;   // enabled, active and awake; nulled when leaving
    bool liveHoles_ = false;
    std::vector<Component*> fixedList_, updateList_, lateList_;
    bool phaseListsDirty_ = true;
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Component>> startBatch_;
    std::vector<Handle<Component>> pendingAwake_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::deque<std::vector<Handle<Component>>> activationLists_;  // one per nesting level
    size_t activationDepth_ = 0;
    std::function<void(Scene&)> builder_;
    int buildDepth_ = 0;
    int loadCount_ = 0;
    bool reloadRequested_ = false;
    bool needsCompact_ = false;
    float gameTime_ = 0.0f;
    uint64_t version_ = 0;
};

}  // namespace engine
