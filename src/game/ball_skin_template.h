#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/scene/scene.h"

namespace engine {
class Sprite;
}

/// What one skin object is made of: the ball's normal and burning pictures, optional overlays
/// for the hanging and flying looks, and at most one add-on.
struct BallSkinLook {
    enum class AddOn { None, Flies, Score, Inventory };
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    SpritePtr normal;
    SpritePtr burning;
    /// Shown while hanging and while flying; both or neither.
    SpritePtr idleOverlay;
    SpritePtr flyingOverlay;
    AddOn addOn = AddOn::None;
    /// Colour of the printed score (Score add-on).
    engine::Color scoreColor = engine::Color::White();
};

/// The skin template of a look: a BallSkin with its normal and fire states, shadow, smoke, fire
/// and ashes, and the add-on. Sized for a ball of one unit across (the ball's container scales
/// it).
engine::Template MakeBallSkinTemplate(std::shared_ptr<const BallSkinLook> look);
