/*
 * Looks up the tween's slot afresh on each call, by index and generation, so a stale handle finds
 * nothing and the call has no effect. Setters write straight into the slot that the manager reads
 * on its next step, and killing goes back through the manager.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <utility>

#include "engine/tween/tween_manager.h"

namespace engine {

detail::TweenSlot* Tween::Slot() const {
    return manager_ != nullptr ? manager_->Find(index_, generation_) : nullptr;
}

bool Tween::IsActive() const {
    return Slot() != nullptr;
}

Tween Tween::SetEase(Ease ease) {
    if (detail::TweenSlot* slot = Slot()) slot->ease = ease;
    return *this;
}

// A sequence fixed its tweens' places when they joined, so their timing stays as it was.
Tween Tween::SetDelay(float seconds) {
    detail::TweenSlot* slot = Slot();
    if (slot != nullptr && slot->owner == detail::kNoSlot) slot->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
    detail::TweenSlot* slot = Slot();
    // The loop count is part of the length a sequence stored when the tween joined, so a later
    // change would no longer match its entry.
    if (slot != nullptr && slot->owner == detail::kNoSlot) {
        slot->loops = loops;
        slot->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) {
    if (detail::TweenSlot* slot = Slot()) slot->unscaled = unscaled;
    return *this;
}

Tween Tween::SetTarget(const void* key, std::weak_ptr<const void> life) {
    if (detail::TweenSlot* slot = Slot()) {
        slot->targetKey = key;
        // An empty token (no control block) means no life to watch, unlike an expired one.
        std::weak_ptr<const void> none;
        // Two empty tokens order as equals, so both tests fail; a token with a control block,
        // expired or not, orders before or after `none`.
        slot->hasLife = life.owner_before(none) || none.owner_before(life);
        slot->life = std::move(life);
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> action) {
    if (detail::TweenSlot* slot = Slot()) slot->onComplete = std::move(action);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> action) {
    if (detail::TweenSlot* slot = Slot()) slot->onUpdate = std::move(action);
    return *this;
}

void Tween::Kill(bool complete) {
    // KillSlot takes a bare index, so the generation must be checked here or a stale handle would
    // kill the slot's next tenant.
    if (Slot() != nullptr) manager_->KillSlot(index_, complete);
}

void Tween::Complete() {
    Kill(true);
}

}  // namespace engine
