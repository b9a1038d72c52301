/*
 * Reads the screen's designer values from JSON into a LeaderboardSettings and rejects bad data
 * with an error that names the entry. Load reads the text, Parse wraps it in a JsonAsset, and Read
 * does the checking, so the three entry points share one set of rules. Members are looked up
 * without a fallback: the defaults in the structs do not stand in for a missing flag or clip name.
 */
#include "leaderboard/leaderboard_settings.h"

#include "game/json_asset.h"
#include "util/asset_error.h"

namespace {

// `entry` is the path of the parent object and serves the message only: key "allowAnimationSkip"
// under "config" is reported as "config.allowAnimationSkip". A number such as 1 is not taken for
// true.
bool Flag(const nlohmann::json& parent, const char* key, const std::string& entry,
          const std::string& file) {
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_boolean()) {
        throw AssetError(file, entry + "." + key, "expected true or false");
    }
    return it->get<bool>();
}

// An empty string passes, since it is how the data asks for no sound; a missing key or a null does
// not.
std::string Clip(const nlohmann::json& parent, const char* key, const std::string& entry,
                 const std::string& file) {
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_string()) {
        throw AssetError(file, entry + "." + key, "expected a clip name (may be empty)");
    }
    return it->get<std::string>();
}

}  // namespace

LeaderboardSettings LeaderboardSettings::Load(const std::filesystem::path& file) {
    return Parse(JsonAsset::ReadText(file), file.string());
}

LeaderboardSettings LeaderboardSettings::Parse(std::string_view text, const std::string& file) {
    return Read(JsonAsset(text, file));
}

LeaderboardSettings LeaderboardSettings::Read(const JsonAsset& asset) {
    const std::string& file = asset.File();
    const nlohmann::json& root = asset.Root();
    // "rank" is accepted but not read here, because the same file also serves another reader.
    // Removing it from the list would make such a file fail.
    asset.OnlyKnown(root, "", {"rank", "config", "layout", "animation"});
    LeaderboardSettings s;

    const nlohmann::json& config = asset.Object(root, "config", "");
    asset.OnlyKnown(
        config, "config",
        {"allowAnimationSkip", "delaySkipBtn", "rollSFX", "endSFXOneShot", "vibrationThreshold"});
    s.config.allowAnimationSkip = Flag(config, "allowAnimationSkip", "config", file);
    s.config.delaySkipBtn = asset.Number(config, "delaySkipBtn", "config", 0.0f, 30.0f);
    s.config.rollSFX = Clip(config, "rollSFX", "config", file);
    s.config.endSFXOneShot = Clip(config, "endSFXOneShot", "config", file);
    s.config.vibrationThreshold = asset.Number(config, "vibrationThreshold", "config", 0.0f, 1.0f);

    // Fills the numbers of the layout only. The row factory and the two pools stay empty until
    // BuildLeaderboard sets them on its own copy.
    const nlohmann::json& layout = asset.Object(root, "layout", "");
    asset.OnlyKnown(layout, "layout", {"slotCount", "playerSlotIndex", "spacing"});
    s.layout.slotCount = static_cast<int>(asset.Number(layout, "slotCount", "layout", 2, 30));
    s.layout.playerSlotIndex =
        static_cast<int>(asset.Number(layout, "playerSlotIndex", "layout", 1, 29));
    // The separate ranges cannot catch this: index 29 is within its own range even when slotCount
    // is 9. Slots count from zero, so 9 slots allow the indices 1 to 8.
    if (s.layout.playerSlotIndex >= s.layout.slotCount) {
        throw AssetError(file, "layout.playerSlotIndex", "must be below slotCount");
    }
    s.layout.spacing = asset.Number(layout, "spacing", "layout", 0.0f, 200.0f);

    const nlohmann::json& animation = asset.Object(root, "animation", "");
    asset.OnlyKnown(animation, "animation",
                    {"playerUpScaleDuration", "playerUpScaleFactor", "playerDownScaleDuration",
                     "duration", "waitingTime"});
    s.animation.playerUpScaleDuration =
        asset.Number(animation, "playerUpScaleDuration", "animation", 0.0f, 5.0f);
    // The lower bound is above zero, unlike that of the durations, so the player's row cannot be
    // scaled to nothing.
    s.animation.playerUpScaleFactor =
        asset.Number(animation, "playerUpScaleFactor", "animation", 0.1f, 5.0f);
    s.animation.playerDownScaleDuration =
        asset.Number(animation, "playerDownScaleDuration", "animation", 0.0f, 5.0f);
    s.animation.duration = asset.Number(animation, "duration", "animation", 0.0f, 60.0f);
    s.animation.waitingTime = asset.Number(animation, "waitingTime", "animation", 0.0f, 30.0f);
    return s;
}
