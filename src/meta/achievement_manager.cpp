/*
 * Stores achievement counters and calls the listeners registered under a counter's name. A write
 * puts the value in the temporary map or the player record first and raises the event second, so
 * listeners run against a store that is already updated. The static event functions find the
 * current manager through the instance handle and do nothing without one. Listener lists may
 * change while they are being walked, so a removal during a dispatch only marks its entry, and
 * marked entries are swept out later.
 */
#include "meta/achievement_manager.h"

#include <algorithm>

#include "data/player_data.h"
#include "engine/scene/game_object.h"
#include "meta/achievement.h"

namespace {

// Counters wrap around like the 32-bit integers they are.
int32_t Add(int32_t a, int32_t b) {
    // Signed overflow is undefined in C++, so the sum is formed unsigned: 2147483647 plus 1 gives
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

void AchievementManager::StartListening(std::string_view key, const void* owner,
                                        Listener listener) {
    AchievementManager* manager = instance.Get();
    if (!manager) return;
    auto event = manager->eventDictionary.find(key);
    // The lookup works on the view directly; a string is built only for the first listener of a
    // key.
    if (event == manager->eventDictionary.end()) {
        event = manager->eventDictionary.emplace(std::string(key), Event{}).first;
    }
    // An owner may be added to a key more than once, and each entry then needs its own
    // StopListening.
    event->second.listeners.push_back({owner, std::move(listener), false});
}

void AchievementManager::StopListening(std::string_view key, const void* owner) {
    AchievementManager* manager = instance.Get();
    if (!manager) return;
    auto event = manager->eventDictionary.find(key);
    if (event == manager->eventDictionary.end()) return;
    std::vector<Entry>& listeners = event->second.listeners;
    // Marked entries are passed over, so two stops by one owner during a dispatch take out two
    // different entries.
    auto last = std::find_if(listeners.rbegin(), listeners.rend(), [owner](const Entry& entry) {
        return entry.owner == owner && !entry.removed;
    });
    if (last == listeners.rend()) return;
    if (event->second.dispatching > 0) {
        // Entries stay in place while a dispatch walks them; the outermost one compacts.
        last->removed = true;
    } else {
        // The base of a reverse iterator lies one past its element, hence the extra step. With
        // three entries and the last one matching, next(last).base() is begin + 2, the match
        // itself.
        listeners.erase(std::next(last).base());
    }
}

void AchievementManager::TriggerEvent(std::string_view key) {
    AchievementManager* manager = instance.Get();
    if (!manager) return;
    auto found = manager->eventDictionary.find(key);
    if (found == manager->eventDictionary.end()) return;
    // Map nodes stay put while listeners add events; the listener list may grow meanwhile.
    Event& event = found->second;
    // Entries are only appended while dispatching is above 0, so indices below this count stay
    // valid. If the first of two listeners adds a third, the loop still ends after two.
    size_t count = event.listeners.size();
    ++event.dispatching;
    for (size_t i = 0; i < count; ++i) {
        if (event.listeners[i].removed) continue;
        // A copy: a nested listener may grow the list and move the stored one.
        Listener listener = event.listeners[i].listener;
        listener();
    }
    // A nested trigger of the same key ends with the count at 1 or more and leaves the list alone,
    // which keeps the outer loop's indices right.
    if (--event.dispatching == 0) {
        std::erase_if(event.listeners, [](const Entry& entry) { return entry.removed; });
    }
}

int32_t AchievementManager::GetData(AchievementKeys key) const {
    // Presence decides, not the value: a temporary 0 hides a persistent 7.
    auto temporary = temporaryDataStore.find(AchievementKeyName(key));
    if (temporary != temporaryDataStore.end()) return temporary->second;
    return PlayerData::Instance().Storage().GetAchievement(key, 0);
}

void AchievementManager::SetTemporaryData(AchievementKeys key, int32_t newData) {
    if (!EnableAchievements) return;
    WriteTemporary(key, newData);
}

void AchievementManager::IncrementTemporaryData(AchievementKeys key, int32_t increment) {
    if (!EnableAchievements) return;
    auto temporary = temporaryDataStore.find(AchievementKeyName(key));
    // A missing counter starts at 0 without a look at the persistent store. With a persistent 5,
    // an increment of 1 creates a temporary 1, which GetData then returns.
    int32_t previous = temporary != temporaryDataStore.end() ? temporary->second : 0;
    WriteTemporary(key, Add(previous, increment));
}

void AchievementManager::DeleteTemporaryData(AchievementKeys key) {
    if (!EnableAchievements) return;
    auto temporary = temporaryDataStore.find(AchievementKeyName(key));
    if (temporary != temporaryDataStore.end()) temporaryDataStore.erase(temporary);
}

void AchievementManager::ResetTemporaryData() {
    temporaryDataStore.clear();
}

void AchievementManager::SetPersistentData(AchievementKeys key, int32_t newData) {
    if (!EnableAchievements) return;
    WritePersistent(key, newData);
}

void AchievementManager::IncrementPersistentData(AchievementKeys key, int32_t increment) {
    if (!EnableAchievements) return;
    int32_t previous = PlayerData::Instance().Storage().GetAchievement(key, 0);
    WritePersistent(key, Add(previous, increment));
}

void AchievementManager::DeletePersistentData(AchievementKeys key) {
    if (!EnableAchievements) return;
    PlayerData& data = PlayerData::Instance();
    data.Storage().DeleteAchievement(key);
    data.SaveData();
}

Achievement* AchievementManager::GetAchievementForSkin(std::string_view skinId) const {
    for (const engine::Handle<Achievement>& achievement : achievements) {
        if (achievement && achievement->unlockableSkinId == skinId) return achievement.Get();
    }
    return nullptr;
}

void AchievementManager::Awake() {
    // This must precede the loop: StartListening drops registrations while there is no current
    // manager.
    instance = this;
    for (const AchievementPrefab& prefab : references.achievementPrefabs) {
        achievements.emplace_back(prefab.Instantiate(GetTransform()));
    }
}

void AchievementManager::WriteTemporary(AchievementKeys key, int32_t value) {
    std::string_view name = AchievementKeyName(key);
    auto temporary = temporaryDataStore.find(name);
    if (temporary != temporaryDataStore.end()) {
        temporary->second = value;
    } else {
        temporaryDataStore.emplace(std::string(name), value);
    }
    // Raised even if the value did not change, so writing 3 over 3 still makes the listeners run.
    TriggerEvent(name);
}

void AchievementManager::WritePersistent(AchievementKeys key, int32_t value) {
    PlayerData::Instance().Storage().SetAchievement(key, value);
    TriggerEvent(AchievementKeyName(key));
}
