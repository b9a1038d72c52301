/*
 * Wraps a getter and a setter of one component property in a tween that runs from the current
 * value to the given one. The callbacks hold a plain pointer to the component, so the tween also
 * carries that component's life token. The component's address doubles as the key by which Kill
 * finds its tweens.
 */
#include "ui/ui_tweens.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ui_tweens {

namespace {

engine::TweenManager& Service() {
    return engine::Engine::Get().GetTweens();
}

// Here and in Kill the address is taken from a Component reference, so the two keys match even if
// a derived object's own address differs.
engine::Tween Target(engine::Tween tween, const engine::Component& component) {
    return tween.SetTarget(&component, component.GetLifeToken());
}

}  // namespace

engine::Tween Fade(engine::Graphic& graphic, float alpha, float duration) {
    engine::Graphic* g = &graphic;
    return Target(Service().To([g] { return g->GetColor().a; },
                               [g](float a) {
                                   engine::Color c = g->GetColor();
                                   c.a = a;
                                   g->SetColor(c);
                               },
                               alpha, duration),
                  graphic);
}

engine::Tween Fade(engine::CanvasGroup& group, float alpha, float duration) {
    engine::CanvasGroup* g = &group;
    return Target(Service().To([g] { return g->GetAlpha(); }, [g](float a) { g->SetAlpha(a); },
                               alpha, duration),
                  group);
}

engine::Tween Fill(engine::Image& image, float amount, float duration) {
    engine::Image* i = &image;
    return Target(Service().To([i] { return i->GetFillAmount(); },
                               [i](float f) { i->SetFillAmount(f); }, amount, duration),
                  image);
}

engine::Tween AnchorPosY(engine::RectTransform& rect, float y, float duration) {
    engine::RectTransform* r = &rect;
    return Target(Service().To([r] { return r->GetAnchoredPosition().y; },
                               [r](float v) {
                                   // Reading x again at each step keeps horizontal moves made
                                   // while the tween runs.
                                   engine::Vec2 p = r->GetAnchoredPosition();
                                   r->SetAnchoredPosition({p.x, v});
                               },
                               y, duration),
                  rect);
}

void Kill(const engine::Component& component) {
    // The key is one component, not its object: killing a graphic's fade leaves an AnchorPosY on
    // the same object's rectangle running.
    Service().KillTarget(&component);
}

}  // namespace ui_tweens
