#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

/// The inventory's designer-made skin catalogue. The order of skins is the catalogue order.
struct SkinParameter {
    /// One skin. The inventory works on copies and never changes the catalogue's records.
    struct Skin {
        /// The default skin, always unlocked.
        bool defaultSkin = false;
        /// In the catalogue: unlocked from the start. In the inventory's copy: the current state.
        bool unlocked = false;
        /// The key of every lookup.
        std::string id;
        /// The picture on the dressed object.
        std::shared_ptr<const engine::Sprite> sprite;
        /// The picture in lists and announcements while unlocked, and while locked.
        std::shared_ptr<const engine::Sprite> icon;
        std::shared_ptr<const engine::Sprite> lockedIcon;

        Skin() = default;
        Skin(const Skin& other) = default;
        Skin(bool defaultSkin_, bool unlocked_, std::string id_,
             std::shared_ptr<const engine::Sprite> sprite_,
             std::shared_ptr<const engine::Sprite> icon_,
             std::shared_ptr<const engine::Sprite> lockedIcon_);
        Skin& operator=(const Skin& other) = default;
    };

    std::vector<Skin> skins;

    /// Reads the catalogue and draws each skin's pictures from its colour; throws AssetError
    /// naming the file, the entry and what is wrong.
    static SkinParameter Load(const std::filesystem::path& file);
    static SkinParameter Parse(std::string_view text, const std::string& fileName);
};
