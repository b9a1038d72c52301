/*
 * Passes each building step of a sequence on to the tween manager, naming the sequence by index
 * and generation. A handle without a manager skips the step. Each call returns a copy of the
 * handle, so a chain keeps building the same sequence.
 */
#include "engine/tween/sequence.h"

#include <utility>

#include "engine/tween/tween_manager.h"

namespace engine {

Sequence Sequence::Append(Tween tween) {
    if (manager_ != nullptr) {
        manager_->Place(index_, generation_, TweenManager::Placement::Append, 0.0, tween);
    }
    return *this;
}

Sequence Sequence::Join(Tween tween) {
    if (manager_ != nullptr) {
        manager_->Place(index_, generation_, TweenManager::Placement::Join, 0.0, tween);
    }
    return *this;
}

Sequence Sequence::Insert(float time, Tween tween) {
    if (manager_ != nullptr) {
        // Only the Insert placements carry a time from the caller; Append and Join pass 0.0.
        manager_->Place(index_, generation_, TweenManager::Placement::Insert, time, tween);
    }
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (manager_ != nullptr) manager_->PlaceInterval(index_, generation_, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> action) {
    // Without a manager the action is never run and is destroyed with the parameter.
    if (manager_ != nullptr) {
        manager_->PlaceCallback(index_, generation_, TweenManager::Placement::Append, 0.0,
                                std::move(action));
    }
    return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> action) {
    if (manager_ != nullptr) {
        manager_->PlaceCallback(index_, generation_, TweenManager::Placement::Insert, time,
                                std::move(action));
    }
    return *this;
}

}  // namespace engine
