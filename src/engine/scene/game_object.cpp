/*
 * Keeps an object's cached hierarchy flag current and reports activation changes and new
 * components to the scene, which runs the callbacks.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.GetParent();
    // Reads the parent's cached flag, so a parent must be refreshed before its children.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    for (Transform* child : transform_.GetChildren()) {
        child->GetGameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    scene_.NoteChange();
    bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    // Under a hidden parent the cached flag stays false, so no callbacks run.
    if (wasActive != activeInHierarchy_) scene_.OnActivationChanged(*this, activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Set before the scene is told, as it may run Awake at once.
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    scene_.OnComponentAttached(attached);
}

}  // namespace engine
