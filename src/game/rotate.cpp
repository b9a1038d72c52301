/*
 * Normalizing leaves only the axis's direction: (0, 0, 5) turns like (0, 0, 1).
 */
#include "game/rotate.h"

#include "engine/core/engine.h"

void Rotate::Update() {
    float degrees = speed * engine::Engine::Get().GetTime().GetDeltaTime();
    GetTransform().Rotate(degrees * eulerAngles.Normalized().z);
}
