/*
 * Advances the z angle by frame time, so the turning speed does not depend on the frame rate.
 */
#include "game/zarnik/visual/rotate.h"

#include "engine/core/engine.h"

namespace Zarnik::Visual {

void Rotate::Update() {
    GetTransform().Rotate(eulerAngles.z * speed * engine::Engine::Get().GetTime().GetDeltaTime());
}

}  // namespace Zarnik::Visual
