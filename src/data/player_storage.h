#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/achievement_keys.h"

/// The record that survives restarts: the switches, the last connection date and the persistent
/// achievement counters, stored as one JSON text under "Data.PlayerData". Reached as
/// PlayerData::Instance().Storage(). None of its operations requests a save; callers use
/// PlayerData::SaveData().
class PlayerStorage {
public:
    /// Counter names and values in the order they were added, which is their stored order.
    /// Names that are no counter are kept as they are.
    using Counters = std::vector<std::pair<std::string, int32_t>>;

    static constexpr const char* kKey = "Data.PlayerData";
    /// Where a stored text that cannot be read is kept (".1", ".2"... when that is taken).
    static constexpr const char* kUnreadableKey = "Data.PlayerData.unreadable";

    /// The app's version when the record was first initialised; absent or empty means never.
    std::optional<std::string> InstallVersion;
    bool IsSoundEnabled = true;
    bool IsVibrationEnabled = true;
    /// The local date of the last start in the 64-bit binary date form; 0 means never.
    int64_t LastConnection = 0;
    std::optional<Counters> Achievements;

    /// Reads the record stored under "Data.PlayerData" ("{}" when there is none) and runs Init.
    /// A stored text that cannot be read is kept under "Data.PlayerData.unreadable", the log
    /// says so, and the first-run values are used.
    static PlayerStorage Load();
    /// First-run values: without an install version, the app's version and both switches on;
    /// without counters, an empty dictionary.
    void Init();
    /// Stores the record under "Data.PlayerData" now.
    void Save() const;

    int32_t GetAchievement(AchievementKeys key, int32_t defaultValue) const;
    /// Adds the counter or overwrites it.
    void SetAchievement(AchievementKeys key, int32_t value);
    /// Removes the counter when present.
    void DeleteAchievement(AchievementKeys key);

    /// The stored form: one JSON object without whitespace, members in field order, absent
    /// fields left out.
    std::string ToJson() const;
    /// Reads the stored form: members matched ignoring letter case, unknown members ignored,
    /// missing ones at their zero values (absent, false, 0). Throws std::runtime_error saying
    /// what is wrong when the text is not a JSON object or a member has the wrong type.
    static PlayerStorage FromJson(std::string_view text);
};
