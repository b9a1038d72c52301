/*
 * Forwards a component's requests to its scene and to the engine's routine scheduler, passing the
 * component itself as the key by which its work is later stopped.
 */
#include "engine/scene/component.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not reach the scene, which would bump its version.
    if (enabled_ == enabled) return;
    // Written before the scene is told, as OnComponentEnabledChanged reads the flag to choose
    // between GoLive and LeaveLive.
    enabled_ = enabled;
    gameObject_->GetScene().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_->IsActiveInHierarchy();
}

void Component::Invoke(std::function<void()> action, float delay) {
    Engine::Get().GetRoutines().Delay(this, GetLifeToken(), delay, std::move(action));
}

void Component::CancelInvoke() {
    Engine::Get().GetRoutines().CancelDelays(this);
}

void Component::StartRoutine(Routine routine, std::string tag) {
    // A hidden object runs no routines, as it would be stopped at once.
    if (!gameObject_->IsActiveInHierarchy()) return;
    RoutineScheduler::Binding binding;
    binding.owner = this;
    binding.life = GetLifeToken();
    binding.tag = std::move(tag);
    Engine::Get().GetRoutines().Start(std::move(routine), std::move(binding));
}

void Component::StopRoutines(const std::string& tag) {
    Engine::Get().GetRoutines().StopTag(this, tag);
}

void Component::StopAllRoutines() {
    Engine::Get().GetRoutines().StopOwner(this);
}

}  // namespace engine
