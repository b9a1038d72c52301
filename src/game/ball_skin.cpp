/*
 * Switches a skin's looks by turning objects on and off and keeps its shadow placed; absent parts
 * are skipped by testing their handles.
 */
#include "game/ball_skin.h"

#include "engine/scene/game_object.h"

namespace {

constexpr float kShadowDrop = 0.3f;

void SetAllActive(const std::vector<engine::Handle<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (object) object->SetActive(active);
    }
}

}  // namespace

void BallSkin::SetBurning(bool state) {
    if (normalState) normalState->SetActive(!state);
    if (fireState) fireState->SetActive(state);
}

void BallSkin::SetFlying(bool state) {
    SetAllActive(idleState, !state);
    SetAllActive(flyingState, state);
}

void BallSkin::LateUpdate() {
    engine::GameObject* shadowObject = shadow.Get();
    if (!shadowObject || !shadowObject->IsActiveSelf()) return;
    // The offset ignores the skin's rotation, so the shadow stays straight below a turning ball:
    // skin at y 2, shadow at 1.7.
    shadowObject->GetTransform().SetPosition(GetTransform().GetPosition() +
                                             engine::Vec3(0.0f, -kShadowDrop, 0.0f));
}
