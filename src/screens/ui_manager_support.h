#pragma once

// Small helpers shared by the UI controller's sources.

#include <type_traits>

#include "data/feature_settings.h"
#include "engine/math/color.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"
#include "game/ball.h"
#include "game/game_manager.h"

namespace ui_support {

inline const FeatureSettings& Features() {
    return FeatureSettings::Current();
}

/// The revive is offered by the extra-life panel before the end screen.
inline bool AlternatePlacement() {
    return Features().EnableAlternateRVPlacement || Features().EnableLeaderboard;
}

/// The skin the ball wears now, or null without a round controller or ball.
inline const BallParameters* CurrentSkin() {
    GameManager* game = GameManager::instance.Get();
    Ball* ball = game ? game->CurrentBall() : nullptr;
    return ball ? ball->CurrentParameters() : nullptr;
}

/// Shows or hides an object, or the object of a component; absent does nothing.
template <class C>
void SetActive(const engine::Handle<C>& target, bool active) {
    if (C* c = target.Get()) {
        if constexpr (std::is_same_v<C, engine::GameObject>) {
            c->SetActive(active);
        } else {
            c->GetGameObject().SetActive(active);
        }
    }
}

inline void SetColor(const engine::Handle<engine::Image>& image, engine::Color color) {
    if (engine::Image* i = image.Get()) i->SetColor(color);
}

}  // namespace ui_support
