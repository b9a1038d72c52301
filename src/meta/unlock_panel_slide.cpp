/*
 * Runs the opening slide on a panel and fade supplied by the caller. Nothing is kept between
 * calls, so both objects must outlive the call, while the close control is held by handle and may
 * vanish earlier.
 */
#include "meta/unlock_panel_slide.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_tweens.h"

namespace unlock_panel_slide {

void Stop(const engine::RectTransform& panel, const engine::Image& fade) {
    ui_tweens::Kill(panel);
    ui_tweens::Kill(fade);
}

void SlideIn(engine::RectTransform& panel, engine::Image& fade,
             engine::Handle<engine::CanvasGroup> close) {
    // Stopping comes first, or an older slide would keep moving the panel after it is placed
    // below.
    Stop(panel, fade);
    panel.SetAnchoredPosition({0.0f, kHiddenY});
    fade.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    ui_tweens::Fade(fade, kFadeAlpha, kSlideSeconds).OnComplete([close] {
        if (close) close->SetInteractable(true);
    });
    ui_tweens::AnchorPosY(panel, 0.0f, kSlideSeconds).SetEase(engine::Ease::OutBack);
}

}  // namespace unlock_panel_slide
