#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/achievement_keys.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "meta/achievement_prefab.h"

class Achievement;

/// Owns the achievement counters and a keyed event hub. Counters live in two stores with one
/// name space: temporary ones in memory (cleared before every round) and persistent ones in the
/// player record; a read looks at the temporary store first. Every write raises the event named
/// after its counter, synchronously: the listening achievements evaluate themselves, and may
/// write further counters, before the write returns. Persistent writes request no save; the
/// next requested save, a pause or the quit writes them.
class AchievementManager : public engine::Component {
public:
    using Listener = std::function<void()>;

    struct EditorReferences {
        /// The designer's achievements, in display and evaluation order.
        std::vector<AchievementPrefab> achievementPrefabs;
    };

    static inline engine::Handle<AchievementManager> instance;

    /// Editor value: while false every counter write and delete is ignored.
    bool EnableAchievements = false;
    EditorReferences references;
    /// The live achievements, children of this object, in template order.
    std::vector<engine::Handle<Achievement>> achievements;

    /// Adds listener, owned by owner, to the event key of the current manager.
    static void StartListening(std::string_view key, const void* owner, Listener listener);
    /// Removes owner's most recently added listener of the event key, if any.
    static void StopListening(std::string_view key, const void* owner);
    /// Calls the listeners of key in the order they were added. Listeners added meanwhile wait
    /// for the next event; listeners removed meanwhile are not called.
    static void TriggerEvent(std::string_view key);

    /// The temporary value when there is one, else the persistent one, else 0.
    int32_t GetData(AchievementKeys key) const;
    void SetTemporaryData(AchievementKeys key, int32_t newData);
    void IncrementTemporaryData(AchievementKeys key, int32_t increment);
    /// Removes a temporary counter; no event.
    void DeleteTemporaryData(AchievementKeys key);
    /// Clears the temporary store; no event, and done even while achievements are disabled.
    void ResetTemporaryData();
    void SetPersistentData(AchievementKeys key, int32_t newData);
    /// Starts from the persistent value only, never from a temporary one of the same name.
    void IncrementPersistentData(AchievementKeys key, int32_t increment);
    /// Removes a persistent counter and requests a save of the player record; no event.
    void DeletePersistentData(AchievementKeys key);
    /// The first live achievement whose unlockableSkinId is skinId, or null.
    Achievement* GetAchievementForSkin(std::string_view skinId) const;

    const std::map<std::string, int32_t, std::less<>>& TemporaryDataStore() const {
        return temporaryDataStore;
    }

    /// Becomes the instance and creates the achievements, each listening before the next.
    void Awake() override;

private:
    struct Entry {
        const void* owner;
        Listener listener;
        bool removed;
    };
    struct Event {
        std::vector<Entry> listeners;
        int dispatching = 0;
    };

    void WriteTemporary(AchievementKeys key, int32_t value);
    void WritePersistent(AchievementKeys key, int32_t value);

    std::map<std::string, Event, std::less<>> eventDictionary;
    std::map<std::string, int32_t, std::less<>> temporaryDataStore;
};
