/*
 * Combines canvas group settings down the hierarchy into a single Inherited value. Apply performs
 * the step for one object, and Resolve repeats it from the topmost ancestor down to the object
 * asked about. A walk that already descends the tree can call Apply directly and carry the state
 * along. The setters return early on an unchanged value, which spares caches tied to the scene's
 * version a needless refresh.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

// The switches are noted with the scene: buttons keep what their groups allow. The alpha is
// read where it is drawn.
void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    GetGameObject().GetScene().NoteChange();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (blocksRaycasts_ == value) return;
    blocksRaycasts_ = value;
    GetGameObject().GetScene().NoteChange();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ == value) return;
    ignoreParentGroups_ = value;
    GetGameObject().GetScene().NoteChange();
}

CanvasGroup::Inherited CanvasGroup::Apply(const GameObject& object, Inherited state) {
    for (const auto& component : object.GetAllComponents()) {
        auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (!group || !group->IsEnabled()) continue;
        // The reset comes before this group's own values are merged, so those still count: under a
        // parent alpha of 0.5, a group with alpha 0.8 yields 0.8 instead of 0.4.
        if (group->ignoreParentGroups_) state = Inherited{};
        state.alpha *= group->alpha_;
        state.interactable = state.interactable && group->interactable_;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
    }
    return state;
}

CanvasGroup::Inherited CanvasGroup::Resolve(const GameObject& object) {
    // Collected from the object upwards and then read backwards, because a group that ignores its
    // parents must discard what lies above it and keep what lies below.
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent())
        chain.push_back(&t->GetGameObject());
    Inherited state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        state = Apply(**it, state);
    return state;
}

}  // namespace engine
