/*
 * Copies a hidden label for a game event, starts it near the event's world position and lets a
 * tween raise it for a second. The tween moves the copy's transform in world space, and on each
 * update the follow callback turns that position into a canvas position through the main camera.
 * The handles in texts_ let Clear remove copies whose tween is still running. Handles are tested
 * before use because a copy may be gone by then.
 */
#include "screens/floating_texts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "screens/ui_manager.h"
#include "ui/label_copy.h"

namespace {

constexpr float kFloatSeconds = 1.0f;

/// Moves a UI element down, when it reaches above the bottom edge of `top`, to just below it.
void KeepBelow(engine::RectTransform& rect, const engine::RectTransform& top) {
    engine::Vec2 corners[4];
    top.GetCanvasCorners(corners);
    // The limit applies to the pivot, so the part of the rectangle above the pivot is taken off:
    // with the bar's bottom edge at 250, a height of 120 and a pivot of 0.5, the pivot may reach
    // 190.
    float highest = corners[0].y - rect.GetSizeDelta().y * (1.0f - rect.GetPivot().y);
    engine::Vec2 at = rect.GetCanvasPosition();
    if (at.y > highest) rect.SetCanvasPosition({at.x, highest});
}

/// Puts a UI element where a world point shows through the camera.
void PlaceAtWorld(engine::RectTransform& rect, engine::Vec3 world, const engine::Camera& camera) {
    engine::Canvas* canvas = rect.GetRootCanvas();
    if (!canvas) return;
    const engine::Screen& screen = engine::Engine::Get().GetScreen();
    engine::Vec3 pixel = camera.WorldToScreenPoint(world, screen);
    // The camera gives screen pixels but the rectangle is placed in canvas units, so the
    // canvas-to-screen mapping is applied backwards.
    rect.SetCanvasPosition(canvas->GetCanvasToScreen(screen).Inverse().Apply({pixel.x, pixel.y}));
}

}  // namespace

void FloatingTexts::Show(Kind kind, engine::Vec3 position, int32_t chain, engine::Color mainColor,
                         engine::Color shadowColor) {
    const UIManager::EditorReferences& references = ui_.references;
    const engine::Handle<engine::Text>& source = kind == Kind::Bounce    ? references.bounceText
                                                 : kind == Kind::Perfect ? references.perfectText
                                                                         : references.unlockedText;
    if (!source) return;
    engine::Text* copy = CopyLabel(*source);
    engine::GameObject& object = copy->GetGameObject();
    // The template is kept inactive, so its copy has to be switched on.
    object.SetActive(true);
    copy->SetColor(mainColor);
    std::vector<engine::Shadow*> shadows;
    object.GetComponents(shadows);
    for (engine::Shadow* shadow : shadows)
        shadow->SetEffectColor(shadowColor);

    engine::Vec3 start = position;
    float rise = 0.5f;
    switch (kind) {
        case Kind::Bounce:
            // One unit towards x = 0, away from the wall: a bounce at -4 starts at -3, one at 4
            // starts at 3.
            start.x = position.x < 0.0f ? position.x + 1.0f : position.x - 1.0f;
            rise = 0.75f;
            break;
        case Kind::Perfect:
            copy->SetText("x" + std::to_string(chain) + "\n完美!");
            // Keeps a pass near the side from pushing the text outwards: 4.2 becomes 3.
            start.x = std::clamp(position.x, -3.0f, 3.0f);
            start.y = position.y + 2.5f;
            break;
        case Kind::Unlocked:
            start.y = position.y + 2.0f;
            break;
    }

    // The copy's transform carries its world position; its rectangle follows it on screen.
    engine::Transform& transform = object.GetTransform();
    engine::Handle<engine::RectTransform> rect = object.GetComponent<engine::RectTransform>();
    engine::Handle<engine::Camera> camera = ui_.mainCamera;
    engine::Handle<engine::RectTransform> topBar = references.gameTopUI;
    transform.SetPosition(start);
    // The camera moves on after a pass: a text left high in the view is held below the score.
    auto follow = [rect, camera, topBar] {
        if (!rect || !camera) return;
        PlaceAtWorld(*rect, rect->GetTransform().GetPosition(), *camera);
        if (topBar) KeepBelow(*rect, *topBar);
    };
    // Places the copy at once, without waiting for the first tween update.
    follow();
    engine::Handle<engine::GameObject> handle = &object;
    // Destroyed texts leave null handles behind; dropping them here keeps the list from growing
    // with each text shown.
    std::erase_if(texts_, [](const auto& text) { return !text; });
    texts_.push_back(handle);
    engine::tweens::Move(transform, start + engine::Vec3(0.0f, rise, 0.0f), kFloatSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnUpdate(follow)
        .OnComplete([handle] {
            // The handle is null if Clear has already destroyed the text.
            if (handle) handle->GetScene().Destroy(handle.Get());
        });
}

void FloatingTexts::Clear() {
    for (const engine::Handle<engine::GameObject>& text : texts_) {
        if (text) text->GetScene().Destroy(text.Get());
    }
    texts_.clear();
}
