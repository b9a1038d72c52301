/*
 * Plays timed clips on a tree of objects. Play picks a clip by name, sets the time and applies it
 * at once; Update advances the time and applies again. Applying turns the running time into a clip
 * time, finds each track's target by its path, evaluates the track and writes the value to the
 * target. The current clip is a raw pointer into the controller's states, so it is usable only
 * while that controller is held.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// Descends one name per step; the first child with a matching name is taken without trying its
// namesakes, and a missing name ends the walk with nullptr. An empty path yields root itself.
GameObject* FindPath(GameObject& root, std::string_view path) {
    GameObject* current = &root;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        GameObject* next = nullptr;
        for (Transform* child : current->GetTransform().GetChildren()) {
            if (child->GetGameObject().GetName() == name) {
                next = &child->GetGameObject();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

void SetChannel(GameObject& target, int channel, float value) {
    auto write = [&](Color c) {
        float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
        *channels[channel] = value;
        return c;
    };
    // A sprite renderer takes precedence over a graphic; with neither, the value is dropped.
    if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
        sprite->SetColor(write(sprite->GetColor()));
    } else if (auto* graphic = target.GetComponent<Graphic>()) {
        graphic->SetColor(write(graphic->GetColor()));
    }
}

void ApplyTrack(GameObject& target, const AnimationTrack& track, float value) {
    Transform& t = target.GetTransform();
    // Read up front so that a track for one axis writes the other axes back unchanged.
    Vec3 position = t.GetLocalPosition();
    Vec3 scale = t.GetLocalScale();
    switch (track.property) {
        case AnimatedProperty::PositionX:
            t.SetLocalPosition({value, position.y, position.z});
            break;
        case AnimatedProperty::PositionY:
            t.SetLocalPosition({position.x, value, position.z});
            break;
        case AnimatedProperty::Rotation:
            t.SetLocalRotation(value);
            break;
        case AnimatedProperty::ScaleX:
            t.SetLocalScale({value, scale.y, scale.z});
            break;
        case AnimatedProperty::ScaleY:
            t.SetLocalScale({scale.x, value, scale.z});
            break;
        case AnimatedProperty::Scale:
            t.SetLocalScale({value, value, scale.z});
            break;
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA:
            // Relies on ColorR to ColorA being consecutive in the enum: ColorB gives channel 2,
            // the blue entry in SetChannel.
            SetChannel(
                target,
                static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::ColorR),
                value);
            break;
        case AnimatedProperty::Active:
            // Calls SetActive only on a change, not on every frame the value is held.
            if (target.IsActiveSelf() != (value >= 0.5f)) target.SetActive(value >= 0.5f);
            break;
        case AnimatedProperty::SpriteFrame: {
            auto* renderer = target.GetComponent<SpriteRenderer>();
            // Floor rather than a bare cast: -0.5 becomes -1 and is rejected below, where
            // truncation would give sprite 0.
            int index = static_cast<int>(std::floor(value));
            if (renderer && index >= 0 && index < static_cast<int>(track.sprites.size())) {
                renderer->SetSprite(track.sprites[index]);
            }
            break;
        }
    }
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    // The old clip belongs to the previous controller, which may be freed once released. If the
    // animator is not enabled now, OnEnable starts the first state later.
    state_ = nullptr;
    if (controller_ && !controller_->states.empty() && IsActiveAndEnabled()) {
        Play(controller_->states.front().name);
    }
}

void Animator::Play(std::string_view stateName, int /*layer*/, float normalizedTime) {
    if (!controller_) return;
    const AnimationClip* state = controller_->FindState(stateName);
    if (!state) return;
    state_ = state;
    // Values above 1 are kept: 1.5 on a 2 second clip gives 3 seconds, which a loop shows as 1
    // second and a one-shot as its end.
    time_ = std::max(0.0f, normalizedTime) * state->length;
    Apply();
}

float Animator::GetNormalizedTime() const {
    if (!state_ || state_->length <= 0.0f) return 0.0f;
    return time_ / state_->length;
}

void Animator::OnEnable() {
    if (controller_ && !controller_->states.empty()) Play(controller_->states.front().name);
}

void Animator::Update() {
    if (!state_) return;
    time_ += Engine::Get().GetTime().GetDeltaTime() * speed_;
    Apply();
}

// Needs state_ to be set; Play assigns it and Update checks it before calling.
void Animator::Apply() {
    const AnimationClip* state = state_;
    float at = time_;
    if (state->loop && state->length > 0.0f) {
        // Only the local time is wrapped; time_ keeps growing, so the normalized time of a loop
        // also passes 1.
        at = std::fmod(at, state->length);
    } else if (at > state->length) {
        at = state->length;
    }
    for (const AnimationTrack& track : state->tracks) {
        GameObject* target = FindPath(GetGameObject(), track.path);
        if (target) ApplyTrack(*target, track, track.Evaluate(at));
    }
}

}  // namespace engine
