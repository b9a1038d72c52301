/*
 * Counts unscaled time, so a paused game does not stop it, and ends through Finish, whose flag
 * lets only the first of timeout and Close report.
 */
#include "services/advert_panel.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

void AdvertPanel::Update() {
    elapsed_ += engine::Engine::Get().GetTime().GetUnscaledDeltaTime();
    if (countdown) {
        // Rounded up: after 2.4 of 3 seconds, 0.6 shows as 1.
        int left = static_cast<int>(std::ceil(duration - elapsed_));
        countdown->SetText(std::to_string(left > 0 ? left : 0));
    }
    if (elapsed_ >= duration) Finish(true);
}

void AdvertPanel::Finish(bool watched) {
    if (finished_) return;
    finished_ = true;
    engine::Engine::Get().GetScene().Destroy(&GetGameObject());
    if (onClosed) onClosed(watched);
}
