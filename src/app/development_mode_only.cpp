/*
 * Deactivates the whole object, so components beside this one go with it.
 */
#include "app/development_mode_only.h"

#include "engine/core/engine.h"

void DevelopmentModeOnly::Awake() {
    if (!engine::Engine::Get().IsDevelopmentBuild()) GetGameObject().SetActive(false);
}
