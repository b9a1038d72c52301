#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class FlagPool;
class JsonAsset;
class LeaderboardPlayerSlot;
class PseudoPool;
namespace engine {
class GameObject;
}

/// Behaviour of the screen: the continue control and the feedback of a climb.
struct LeaderboardConfigData {
    bool allowAnimationSkip = true;
    /// Seconds before the continue layer appears.
    float delaySkipBtn = 1.0f;
    /// Clip names of the platform's sound set; empty plays nothing.
    std::string rollSFX;
    std::string endSFXOneShot;
    /// Share of the ranks earned after which a light vibration repeats.
    float vibrationThreshold = 0.1f;
};

/// The column of rows.
struct LeaderboardData {
    /// Builds one row under the given parent.
    std::function<LeaderboardPlayerSlot*(engine::GameObject&)> slotPrefab;
    int slotCount = 9;
    int playerSlotIndex = 5;
    /// UI units between rows.
    float spacing = 10.0f;
    const PseudoPool* pseudoPool = nullptr;
    const FlagPool* flagPool = nullptr;
};

/// Timings of the climb, in seconds.
struct LeaderboardAnimationData {
    float playerUpScaleDuration = 0.2f;
    float playerUpScaleFactor = 1.1f;
    float playerDownScaleDuration = 0.4f;
    float duration = 4.0f;
    float waitingTime = 2.5f;

    int WaitingTimeInMilliSeconds() const { return static_cast<int>(waitingTime * 1000.0f); }
};

/// The screen's designer values of assets/leaderboard.json (its "config", "layout" and
/// "animation" objects); the row template and pools are the scene's.
struct LeaderboardSettings {
    LeaderboardConfigData config;
    LeaderboardData layout;
    LeaderboardAnimationData animation;

    /// AssetError naming the entry on bad data.
    static LeaderboardSettings Load(const std::filesystem::path& file);
    static LeaderboardSettings Parse(std::string_view text, const std::string& file);
    /// The same from a parsed file, which other readers may share.
    static LeaderboardSettings Read(const JsonAsset& asset);
};
