/*
 * Smooths the unscaled frame time in Update and prints it in LateUpdate, so slowing or pausing
 * game time does not distort the reading.
 */
#include "ui/fps_display.h"

#include <cstdio>

#include "engine/core/engine.h"

void FPSDisplay::Update() {
    // Each frame closes a tenth of the gap. Starting from 0, a first frame of 20 ms shows as 2 ms
    // and the value climbs from there.
    deltaTime += (engine::Engine::Get().GetTime().GetUnscaledDeltaTime() - deltaTime) * 0.1f;
}

void FPSDisplay::LateUpdate() {
    engine::Engine& engine = engine::Engine::Get();
    const engine::Screen& screen = engine.GetScreen();
    char text[64];
    float fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, fps);
    engine.GetGui().AddLabel({0, 200, screen.width, (2 * screen.height) / 100, text,
                              (5 * screen.height) / 100, engine::Color(0.0f, 0.0f, 0.5f, 1.0f),
                              engine::ImmediateGui::Anchor::UpperCenter});
}
