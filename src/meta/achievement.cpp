/*
 * Runs an achievement from watched counters to a stored marker and an unlocked skin. Awake derives
 * the identifier, the marker key and the counter names; OnEnable then listens on those names, so
 * Awake has to come first. A counter event leads through CheckValidation to Validate, which writes
 * the marker and calls OnValidation. The marker in the preferences is the sole record of
 * validation, and IsValidated looks it up each time.
 */
#include "meta/achievement.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "meta/achievement_manager.h"
#include "meta/inventory_manager.h"

namespace {

// Gives the bare class name: a type `a::B` yields "B". __cxa_demangle allocates its result with
// malloc, hence std::free as the deleter. If demangling fails, the mangled name is used.
std::string ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The marker's value: only its presence is read, so the invariant short date serves.
std::string UtcShortDate() {
    auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    std::chrono::year_month_day date{today};
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

// "# ##0": one space before the last three digits, however long the number.
std::string FormatObjective(int32_t objective) {
    // 1500 becomes "1 500" and 1234567 becomes "1234 567". The test above 999 also guarantees the
    // at least four characters that the insert position relies on.
    std::string text = std::to_string(objective);
    if (objective > 999) text.insert(text.size() - 3, " ");
    return text;
}

}  // namespace

int32_t Achievement::GetCurrentState() const {
    // A validated achievement reports its full objective even if the counter behind it later
    // drops.
    return IsValidated() ? GetObjective() : GetRealCurrentState();
}

int32_t Achievement::GetRealCurrentState() const {
    return 1;
}

int32_t Achievement::GetObjective() const {
    return objective;
}

std::string Achievement::GetDescription() const {
    static constexpr std::string_view kPlaceholder = "{X}";
    std::string value = FormatObjective(GetObjective());
    std::string text = description;
    // The search resumes after the inserted value, so replaced text is not scanned again and the
    // loop ends.
    for (size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + value.size())) {
        text.replace(at, kPlaceholder.size(), value);
    }
    return text;
}

bool Achievement::IsValid() const {
    return GetCurrentState() >= objective;
}

void Achievement::OnValidation() {
    if (InventoryManager* inventory = InventoryManager::instance.Get()) {
        inventory->UnlockSkin(unlockableSkinId);
    }
}

bool Achievement::IsValidated() const {
    return engine::Engine::Get().GetPrefs().HasKey(validatedKey_);
}

void Achievement::CheckValidation() {
    if (!IsValid() || IsValidated()) return;
    Validate();
}

void Achievement::Validate() {
    // Validate is public and can be called without CheckValidation, so it tests the marker itself
    // to keep the unlock from running twice.
    if (IsValidated()) return;
    // The marker goes first: unlocks write counters, and the evaluations they raise must see
    // this achievement as validated already.
    engine::Engine::Get().GetPrefs().SetString(validatedKey_, UtcShortDate());
    OnValidation();
    engine::log::Debug("Unlock " + unlockableSkinId);
}

void Achievement::Awake() {
    // typeid on *this gives the derived class, so each kind gets its own prefix. The identifier is
    // also the stored key: renaming the class, or changing the objective or skin, makes an earlier
    // marker unfindable.
    achievementId = ClassName(typeid(*this)) + std::to_string(GetObjective()) + unlockableSkinId;
    validatedKey_ = achievementId + "_v";
    keysString.clear();
    for (AchievementKeys key : keysToUse) {
        keysString.emplace_back(AchievementKeyName(key));
    }
}

void Achievement::OnEnable() {
    for (const std::string& key : keysString) {
        // The callback captures `this`, so the listener must be removed before the object goes
        // away; OnDisable does so with the same key and owner.
        AchievementManager::StartListening(key, this, [this] { CheckValidation(); });
    }
}

void Achievement::OnDisable() {
    for (const std::string& key : keysString) {
        AchievementManager::StopListening(key, this);
    }
}
