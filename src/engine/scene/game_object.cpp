#include "engine/scene/game_object.h"

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::IsActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->GetParent()) {
        if (!t->GetGameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = IsActiveInHierarchy();
    activeSelf_ = active;
    bool nowActive = IsActiveInHierarchy();
    if (wasActive != nowActive) scene_.OnActivationChanged(*this, nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    scene_.OnComponentAttached(attached);
}

}  // namespace engine
