/*
 * Keeps the first AppTemplate across scene loads, destroys later duplicates in Awake, and applies
 * single touch and the target frame rate in Start.
 */
#include "app/app_template.h"

#include "engine/core/engine.h"

void AppTemplate::Awake() {
    if (Instance) {
        engine::Engine::Get().GetScene().Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    engine::Engine::Get().GetScene().DontDestroyOnLoad(&GetGameObject());
}

void AppTemplate::Start() {
    engine::Engine& engine = engine::Engine::Get();
    engine.GetInput().SetMultiTouchEnabled(false);
    engine.GetTime().SetTargetFrameRate(targetFPS);
}
