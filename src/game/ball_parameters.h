#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/scene.h"

namespace engine {
class Sprite;
}

/// One skin's record: its identifier and unlock rule, the skin object the ball wears, and the
/// sprites and colours that dress the whole course. Records are read-only designer data; only
/// the unlock flag (preference "Skin_" + id, presence only) changes.
class BallParameters {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    /// Unique identifier; "default" is always unlocked.
    std::string id;
    /// The skin object (a BallSkin at its root) made under the ball's container.
    engine::Template prefab;
    /// Centre of the ball to the rope's attach point, along the ball's up direction.
    float trailAnchorOffset = 0.0f;
    /// Scale of the anchor knob while this skin is worn.
    float anchorScale = 0.4f;
    SpritePtr uiImage;
    /// True: background decorations are never turned.
    bool lockWallSpriteRotation = false;
    std::vector<SpritePtr> wallSprites;
    std::vector<SpritePtr> wallSpritesSide;
    SpritePtr hoopBackSprite;
    SpritePtr hoopFrontSprite;
    SpritePtr anchorSprite;
    SpritePtr anchorFireSprite;
    engine::Color ropeColor = engine::Color::Clear();
    engine::Color ropeFireColor = engine::Color::Clear();
    engine::Color hoopColorEffect = engine::Color::Clear();
    engine::Color outerWallColor = engine::Color::Clear();
    engine::Color innerWallColor = engine::Color::Clear();
    engine::Color innerGlowColor = engine::Color::Clear();
    engine::Color trailNormalColor = engine::Color::Clear();
    engine::Color trailBounceColor = engine::Color::Clear();
    engine::Color bounceTextColor = engine::Color::Clear();
    engine::Color bounceTextShadowColor = engine::Color::Clear();
    engine::Color perfectTextColor = engine::Color::Clear();
    engine::Color perfectTextShadowColor = engine::Color::Clear();
    engine::Color anchorColor = engine::Color::Clear();
    engine::Color anchorFireColor = engine::Color::Clear();

    /// True when "Skin_" + id is stored (whatever its value), or for "default".
    bool IsUnlocked() const;
    /// True when an achievement names this skin.
    bool IsUnlockableByAchievement() const;
    /// Stores the unlock flag, updates the unlocked-skins counter (achievements on) and requests
    /// a save of the player record.
    void Unlock() const;

    /// The preference key of the unlock flag.
    std::string UnlockKey() const { return "Skin_" + id; }
};
