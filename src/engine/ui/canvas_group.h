#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class GameObject;

/// Alpha, interactivity and raycast blocking for an element and everything below it. Groups
/// combine down the hierarchy (alphas multiply, switches must all be on) up to a group that
/// ignores its parents. Only enabled groups count.
class CanvasGroup : public Component {
public:
    float GetAlpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }
    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool value);
    bool GetBlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);
    bool GetIgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    /// What the groups on an object and its ancestors allow it.
    struct Inherited {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Inherited Resolve(const GameObject& object);
    /// `state` as changed by the groups on one object, walking down.
    static Inherited Apply(const GameObject& object, Inherited state);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
