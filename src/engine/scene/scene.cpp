/*
 * Takes components from creation to deletion and calls them in each frame phase. A new component
 * is awakened at once or, inside a build, when the outermost build ends; if enabled and active it
 * joins live_ and waits in startQueue_ for RunStarts. The phase lists are derived from live_ and
 * rebuilt when marked dirty. Destroy only queues: RunEndOfFrame runs the callbacks and then frees
 * the memory, so raw pointers in the lists stay valid during the phases. Callbacks may re-enter
 * these methods, so flags are written before them and queues are swapped out before being walked.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
    // Runs OnDisable and OnDestroy for what is left, and Silence uses the engine's scheduler, so
    // the engine must still be reachable here.
    Clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    ++version_;
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = objects_.back().get();
    // Each object starts as a root; SetParent then has OnParentChanged take it out of roots_
    // again.
    roots_.push_back(object);
    if (parent) object->GetTransform().SetParent(parent, false);
    return object;
}

GameObject* Scene::Instantiate(const Template& factory, Transform* parent) {
    BeginBuild();
    GameObject* root = factory(*this, parent);
    EndBuild();
    return root;
}

GameObject* Scene::Instantiate(const Template& factory, Vec3 position, float rotation,
                               Transform* parent) {
    BeginBuild();
    GameObject* root = factory(*this, parent);
    // Placed before the build ends, so Awake and OnEnable already see the requested position and
    // rotation.
    if (root) {
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotation(rotation);
    }
    EndBuild();
    return root;
}

void Scene::EndBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Handle<Component>> pending;
    // Swapped out because an Awake may instantiate in turn, and that build fills and drains
    // pendingAwake_ while this list is being walked.
    pending.swap(pendingAwake_);
    for (const Handle<Component>& handle : pending) {
        Component* component = handle.Get();
        if (!component || component->awoken_ || component->dead_) continue;
        // A component of an inactive object drops out here; with awoken_ still false,
        // OnActivationChanged awakens it when the object is first shown.
        if (component->GetGameObject().IsActiveInHierarchy()) Awaken(*component);
    }
}

void Scene::OnComponentAttached(Component& component) {
    ++version_;
    if (buildDepth_ > 0) {
        pendingAwake_.emplace_back(&component);
    } else if (component.GetGameObject().IsActiveInHierarchy()) {
        Awaken(component);
    }
}

void Scene::Awaken(Component& component) {
    // Set first: if Awake hides and shows its own object, OnActivationChanged must not awaken it
    // again. That path goes live by itself, hence the test of live_ below.
    component.awoken_ = true;
    awake_.push_back(&component);
    component.Awake();
    // Awake may have hidden its own object or disabled itself.
    if (component.enabled_ && !component.live_ && !component.dead_ &&
        component.GetGameObject().IsActiveInHierarchy()) {
        GoLive(component);
    }
}

void Scene::GoLive(Component& component) {
    component.live_ = true;
    component.liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(&component);
    phaseListsDirty_ = true;
    // Switched off and on before its first frame, a component is queued twice; RunStarts skips the
    // second entry through started_.
    if (!component.started_) startQueue_.push_back(&component);
    // Comes last, as OnEnable may disable the component again and LeaveLive needs liveIndex_
    // already set.
    component.OnEnable();
}

void Scene::LeaveLive(Component& component) {
    component.live_ = false;
    // The slot is nulled, not erased, so the liveIndex_ of the components behind it stays right
    // until CompactLive.
    if (component.liveIndex_ >= 0) live_[static_cast<size_t>(component.liveIndex_)] = nullptr;
    component.liveIndex_ = -1;
    liveHoles_ = true;
    phaseListsDirty_ = true;
    component.OnDisable();
}

void Scene::CompactLive() {
    if (!liveHoles_) return;
    liveHoles_ = false;
    // Order is kept and indices are renumbered: from A, null, C the index of C falls from 2 to 1.
    std::erase(live_, nullptr);
    for (size_t i = 0; i < live_.size(); ++i)
        live_[i]->liveIndex_ = static_cast<int>(i);
}

void Scene::OnComponentEnabledChanged(Component& component) {
    ++version_;
    if (!component.awoken_ || component.dead_) return;
    if (!component.GetGameObject().IsActiveInHierarchy()) return;
    if (component.enabled_ && !component.live_) {
        GoLive(component);
    } else if (!component.enabled_ && component.live_) {
        LeaveLive(component);
    }
}

// The object's own activeSelf_ is not tested, as it is false when the object was just hidden; only
// children are filtered by theirs.
void Scene::CollectActivated(GameObject& object, std::vector<Handle<Component>>& out) {
    for (const auto& component : object.components_)
        out.emplace_back(component.get());
    for (Transform* child : object.GetTransform().GetChildren()) {
        if (child->GetGameObject().activeSelf_) CollectActivated(child->GetGameObject(), out);
    }
}

void Scene::OnActivationChanged(GameObject& object, bool nowActive) {
    ++version_;
    // The objects whose state changed: the subtree, minus branches hidden by their own flag.
    // Callbacks may change activation again, so each nesting level has its own list; the lists
    // are kept, so pooled objects switching on and off allocate nothing.
    if (activationDepth_ == activationLists_.size()) activationLists_.emplace_back();
    // This reference must survive nested calls that add lists, and a deque growing at its end
    // leaves it valid. A SetActive from a callback of the outermost call uses list 1.
    std::vector<Handle<Component>>& affected = activationLists_[activationDepth_++];
    affected.clear();
    CollectActivated(object, affected);
    for (const Handle<Component>& handle : affected) {
        Component* component = handle.Get();
        if (!component || component->dead_) continue;
        // An earlier callback may have flipped the state again.
        if (component->GetGameObject().IsActiveInHierarchy() != nowActive) continue;
        if (nowActive) {
            if (!component->awoken_) {
                if (buildDepth_ > 0) {
                    pendingAwake_.push_back(handle);
                } else {
                    Awaken(*component);
                }
            } else if (component->enabled_ && !component->live_) {
                GoLive(*component);
            }
        } else {
            // Done before the test of live_, so a disabled component loses its routines too.
            Engine::Get().GetRoutines().StopOwner(component);
            if (component->live_) {
                LeaveLive(*component);
            }
        }
    }
    affected.clear();
    --activationDepth_;
}

void Scene::OnParentChanged(GameObject& object) {
    ++version_;
    auto it = std::find(roots_.begin(), roots_.end(), &object);
    bool isRoot = object.GetTransform().GetParent() == nullptr;
    if (isRoot && it == roots_.end()) roots_.push_back(&object);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object || object->dead_) return;
    // A timed destroy does not mark the object pending. At game time 10 a delay of 2 falls due at
    // the first end of frame with time 12 or more.
    if (delay > 0.0f) {
        timedDestroys_.push_back({Handle<GameObject>(object), gameTime_ + delay});
        return;
    }
    if (object->pendingDestroy_) return;
    ++version_;
    std::vector<GameObject*> tree;
    CollectTree(*object, tree);
    // The whole tree is marked so that RunStarts skips its members, but only the top is queued:
    // DestroyNow collects the tree again.
    for (GameObject* member : tree)
        member->pendingDestroy_ = true;
    destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (component && !component->dead_) componentDestroyQueue_.emplace_back(component);
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = &object->GetTransform();
    while (root->GetParent())
        root = root->GetParent();
    root->GetGameObject().persistent_ = true;
}

void Scene::Load() {
    ++loadCount_;
    BeginBuild();
    if (builder_) builder_(*this);
    EndBuild();
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        // An object pending destruction is still found until it is dead, while FindObjectOfType
        // skips it by default.
        if (!object->dead_ && object->name_ == name && object->IsActiveInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().GetChildren()) {
        CollectTree(child->GetGameObject(), out);
    }
}

void Scene::DestroyNow(GameObject& object) {
    ++version_;
    if (object.dead_) return;
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    std::vector<Handle<Component>> components;
    // The whole tree is marked dead before any callback, so Find no longer returns its members and
    // a nested DestroyNow on one of them returns at once. The memory stays until Compact.
    for (GameObject* member : tree) {
        member->pendingDestroy_ = true;
        member->dead_ = true;
        for (const auto& component : member->components_)
            components.emplace_back(component.get());
    }
    // Every component is disabled before any is told it is destroyed.
    for (const Handle<Component>& handle : components) {
        if (Component* component = handle.Get()) Silence(*component);
    }
    for (const Handle<Component>& handle : components) {
        Component* component = handle.Get();
        if (component && !component->dead_) Bury(*component);
    }
    needsCompact_ = true;
}

void Scene::Silence(Component& component) {
    RoutineScheduler& routines = Engine::Get().GetRoutines();
    routines.StopOwner(&component);
    routines.CancelDelays(&component);
    if (component.live_) LeaveLive(component);
}

void Scene::Bury(Component& component) {
    ++version_;
    // Marked first, so calls made from OnDestroy skip it. A component that never awoke gets no
    // OnDestroy.
    component.dead_ = true;
    if (component.awoken_) component.OnDestroy();
    needsCompact_ = true;
}

void Scene::FlushDestroys() {
    // OnDisable and OnDestroy may queue further destroys, so rounds repeat until one adds none.
    // Objects go first; their components are then dead and are skipped below.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Handle<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (const Handle<GameObject>& handle : objects) {
            if (GameObject* object = handle.Get()) DestroyNow(*object);
        }
        std::vector<Handle<Component>> components;
        components.swap(componentDestroyQueue_);
        for (const Handle<Component>& handle : components) {
            Component* component = handle.Get();
            if (!component || component->dead_) continue;
            Silence(*component);
            Bury(*component);
        }
    }
    Compact();
}

void Scene::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    // Pointers go before the objects they lead to: this test reads gameObject_, so it must run
    // while objects_ still owns the dead ones.
    std::erase_if(awake_, [](Component* c) { return c->dead_ || c->gameObject_->dead_; });
    std::erase_if(roots_, [](GameObject* o) { return o->dead_; });
    for (const auto& object : objects_) {
        if (object->dead_) {
            Transform* parent = object->GetTransform().GetParent();
            if (parent && !parent->GetGameObject().dead_) {
                parent->DetachChild(&object->GetTransform());
            }
        } else {
            std::erase_if(object->components_, [](const auto& c) { return c->dead_; });
        }
    }
    std::erase_if(objects_, [](const auto& o) { return o->dead_; });
}

void Scene::RunEndOfFrame() {
    size_t count = timedDestroys_.size();
    for (size_t i = 0; i < count; ++i) {
        if (timedDestroys_[i].time <= gameTime_) {
            GameObject* object = timedDestroys_[i].object.Get();
            // An emptied handle marks the entry as done; the erase below drops it along with
            // entries whose object was destroyed some other way.
            timedDestroys_[i].object.Reset();
            Destroy(object);
        }
    }
    std::erase_if(timedDestroys_, [](const TimedDestroy& d) { return !d.object; });
    FlushDestroys();
    CompactLive();
    if (reloadRequested_) {
        // Cleared before Load, so a reload requested while loading waits for the next end of
        // frame.
        reloadRequested_ = false;
        // Copied because callbacks in DestroyNow may create or move objects and so change roots_.
        std::vector<Handle<GameObject>> roots(roots_.begin(), roots_.end());
        for (const Handle<GameObject>& root : roots) {
            if (root && !root->persistent_) DestroyNow(*root.Get());
        }
        destroyQueue_.clear();
        componentDestroyQueue_.clear();
        timedDestroys_.clear();
        Compact();
        CompactLive();
        Load();
    }
}

void Scene::Clear() {
    std::vector<Handle<GameObject>> roots(roots_.begin(), roots_.end());
    for (const Handle<GameObject>& root : roots) {
        if (root) DestroyNow(*root.Get());
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    timedDestroys_.clear();
    pendingAwake_.clear();
    needsCompact_ = true;
    Compact();
    CompactLive();
}

// Components that go live during a Start land in the other queue and wait for the next pass. One
// hidden before its turn is dropped, and GoLive queues it again since started_ is still false.
void Scene::RunStarts() {
    // Components that went live since the last pass; a started one never comes back.
    startBatch_.swap(startQueue_);
    for (const Handle<Component>& handle : startBatch_) {
        Component* c = handle.Get();
        // An object destroyed before its first frame (a duplicate singleton) never starts.
        if (c && !c->started_ && c->live_ && !c->dead_ && !c->gameObject_->pendingDestroy_) {
            c->started_ = true;
            c->Start();
        }
    }
    startBatch_.clear();
}

void Scene::RebuildPhaseLists() {
    phaseListsDirty_ = false;
    fixedList_.clear();
    updateList_.clear();
    lateList_.clear();
    for (Component* c : live_) {
        if (!c) continue;
        // The flags begin true, so a new component is called once per phase; the empty base
        // version then clears its flag, and nothing sets it back.
        if (c->runsFixedUpdate_) fixedList_.push_back(c);
        if (c->runsUpdate_) updateList_.push_back(c);
        if (c->runsLateUpdate_) lateList_.push_back(c);
    }
}

void Scene::RunPhase(std::vector<Component*>& list, bool Component::*runs,
                     void (Component::*callback)()) {
    // Rebuilt here and not inside the loop, so the list cannot shift under it; a component that
    // goes live meanwhile can join from the next phase on.
    if (phaseListsDirty_) RebuildPhaseLists();
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // It may have left the live set during this phase; it is still in memory until the
        // end of the frame.
        if (!c->live_ || !c->started_ || !(c->*runs)) continue;
        (c->*callback)();
        if (!(c->*runs)) phaseListsDirty_ = true;  // the empty default: leave the list
    }
}

void Scene::RunFixedUpdates() {
    RunPhase(fixedList_, &Component::runsFixedUpdate_, &Component::FixedUpdate);
}

void Scene::RunUpdates() {
    RunPhase(updateList_, &Component::runsUpdate_, &Component::Update);
}

void Scene::RunLateUpdates() {
    RunPhase(lateList_, &Component::runsLateUpdate_, &Component::LateUpdate);
}

void Scene::RunApplicationPause(bool paused) {
    // Callbacks may add components and grow awake_, so the loop uses indices and a fixed count.
    // Disabled components are called too, unlike in the update phases.
    size_t count = awake_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = awake_[i];
        if (!c->dead_ && c->GetGameObject().IsActiveInHierarchy()) c->OnApplicationPause(paused);
    }
}

void Scene::RunApplicationQuit() {
    size_t count = awake_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = awake_[i];
        if (!c->dead_ && c->GetGameObject().IsActiveInHierarchy()) c->OnApplicationQuit();
    }
}

}  // namespace engine
