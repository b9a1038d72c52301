/*
 * Tests screen points against the UI, fits camera viewports to an aspect ratio and formats
 * countdowns, keeping no state between calls.
 */
#include "ui/ui_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

bool UIUtils::IsPointerOverUIObject(engine::Vec3 position) {
    engine::Vec2 point = position.xy();
    if (engine::EventSystem* events = engine::EventSystem::GetCurrent()) {
        // A control that closed its panel with this very press has already taken it.
        return events->TookPressThisFrame(point) || !events->RaycastAll(point).empty();
    }
    // Without an event system the UI is still drawn over the game, so it still hides taps.
    engine::Engine& engine = engine::Engine::Get();
    return !engine::RaycastUI(engine.GetScene(), engine.GetScreen(), point).empty();
}

void UIUtils::ForceRatio(const std::vector<engine::Camera*>& cameras, float width, float height) {
    // The first camera's rectangle is the template for the whole list, so it must exist; null
    // entries further on are skipped.
    if (cameras.empty() || !cameras.front() || height <= 0.0f) return;
    const engine::Screen& screen = engine::Engine::Get().GetScreen();
    if (screen.height <= 0) return;
    float target = width / height;
    float ratio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if (target <= ratio) return;
    // For 3:5 on a 900 x 2000 screen, the ratio is 0.45 against a target of 0.6, so the viewport
    // takes 0.75 of the height with bars of 0.125 above and below.
    float scale = ratio / target;
    engine::Rect viewport = cameras.front()->GetRect();
    viewport.x = 0.0f;
    viewport.y = (1.0f - scale) / 2.0f;
    viewport.width = 1.0f;
    viewport.height = scale;
    for (engine::Camera* camera : cameras) {
        if (camera) camera->SetRect(viewport);
    }
}

std::string UIUtils::GetCountDownText(float time) {
    // Negative times count as zero and so give the empty text.
    time = std::max(0.0f, time);
    long minutes = static_cast<long>(std::floor(time / 60.0f));
    // Fractions are dropped, not rounded: 65.9 gives "1 : 05" and 9.9 gives "09".
    long seconds = std::min(59L, static_cast<long>(std::floor(std::fmod(time, 60.0f))));
    if (minutes > 0) {
        return std::to_string(minutes) + (seconds < 10 ? " : 0" : " : ") + std::to_string(seconds);
    }
    if (seconds == 0) return "";
    if (seconds < 10) return "0" + std::to_string(seconds);
    return std::to_string(seconds);
}
