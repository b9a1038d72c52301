#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;
class Transform;

/// A named, tagged object of the scene with a transform and components. The scene owns it; it
/// owns its components.
class GameObject : public Trackable {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& GetScene() const { return scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool IsActiveSelf() const { return activeSelf_; }
    /// Cached: refreshed whenever this object's or an ancestor's flag or parent changes.
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs the enable/disable callbacks of the components that change state, and
    /// stops the routines of the components it hides.
    void SetActive(bool active);

    /// True once Destroy was called on it (or a parent); it goes away at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    /// Adds a component; outside a build it is created (and enabled, if the object is active)
    /// at once, inside a build when the build ends.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
        }
    }

    /// Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : transform_.GetChildren()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !IsActiveInHierarchy()) return;
        GetComponents(out);
        for (Transform* child : transform_.GetChildren()) {
            child->GetGameObject().GetComponentsInChildren(out, includeInactive);
        }
    }

    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->GetParent()) {
            if (T* found = t->GetGameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    /// Recomputes the cached hierarchy flag of this object and its descendants.
    void RefreshActiveInHierarchy();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    bool dead_ = false;  // callbacks done, deleted at the next sweep
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
