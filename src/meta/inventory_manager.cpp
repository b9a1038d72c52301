/*
 * Tracks which skins the player owns and presents new unlocks. The designer's records are copied
 * into shared objects: skinList holds them all, playerSkinList the owned ones, and a preference
 * key per id makes ownership last. UnlockSkin updates all three and then tells Unlocker.
 * SkinUnlocked picks the presentation, a pop-up on the menu or a sliding notification in play, and
 * queues skins that arrive while one is showing.
 */
#include "meta/inventory_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "meta/basic_help_pop_up.h"
#include "meta/basic_unlock_notification.h"
#include "meta/basic_unlock_pop_up.h"
#include "meta/inventory_unlock.h"

namespace {

constexpr float kSlideSeconds = 0.3f;

engine::Prefs& Store() {
    return engine::Engine::Get().GetPrefs();
}

// Saved unlocks are found by this key, so changing a skin's id loses the unlock stored under the
// old one.
std::string UnlockedKey(std::string_view id) {
    return std::string(InventoryManager::UNLOCKED_SKIN) + std::string(id);
}

// The local position that puts transform at a world position.
engine::Vec3 LocalOf(const engine::Transform& transform, engine::Vec3 world) {
    // The tweens move in the parent's space while the start positions are world positions. Without
    // a parent the two are the same.
    const engine::Transform* parent = transform.GetParent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

}  // namespace

void InventoryManager::Awake() {
    // A second manager destroys its own object and leaves before it touches the lists or the
    // store.
    if (instance && instance.Get() != this) {
        engine::Engine::Get().GetScene().Destroy(&GetGameObject());
        return;
    }
    InitializePlayerDatas();
    instance = this;
    engine::Engine::Get().GetScene().DontDestroyOnLoad(&GetGameObject());
}

void InventoryManager::Start() {
    if (UseDefaultSkinUnlockHandler) {
        if (SkinUnlockPopUp) SkinUnlockPopUp->GetTransform().SetPosition(SkinUnlockStartPosition);
        if (SkinUnlockNotification) {
            SkinUnlockNotification->GetTransform().SetPosition(NotificationStartPosition);
        }
    }
    if (UseDefaultSkinHelpHandler && SkinHelpPopUp) {
        SkinHelpPopUp->GetTransform().SetPosition(SkinHelpStartPosition);
    }
}

void InventoryManager::InitializePlayerDatas() {
    skinList.clear();
    playerSkinList.clear();
    for (const SkinParameter::Skin& record : SkinParameter.skins) {
        auto skin = std::make_shared<SkinParameter::Skin>(record);
        skinList.push_back(skin);
        std::string key = UnlockedKey(skin->id);
        // A skin is owned if it was saved earlier, is marked unlocked or is a default. The key is
        // then written in each case, so a skin once marked unlocked stays owned even if its record
        // later drops the mark.
        if (Store().HasKey(key) || record.unlocked || record.defaultSkin) {
            if (record.defaultSkin) defaultSkin = skin->id;
            skin->unlocked = true;
            playerSkinList.push_back(skin);
            Store().SetInt(key, 1);
        } else {
            skin->unlocked = false;
        }
    }
    // With no default record the first skin's id stands in; this does not unlock that skin.
    if (defaultSkin.empty() && !skinList.empty()) defaultSkin = skinList.front()->id;
}

void InventoryManager::UnlockSkin(std::string_view id) {
    InventorySkin match;
    for (const InventorySkin& skin : skinList) {
        // The loop runs to the end, so with duplicate ids the last record is the one unlocked.
        if (skin->id == id) match = skin;
    }
    if (!match) return;
    match->unlocked = true;
    // Unlocking an owned skin again adds no second entry, but Unlocker is still told.
    if (std::find(playerSkinList.begin(), playerSkinList.end(), match) == playerSkinList.end()) {
        playerSkinList.push_back(match);
    }
    Store().SetInt(UnlockedKey(match->id), 1);
    if (Unlocker) Unlocker->SkinUnlocked(*match);
}

void InventoryManager::UseSkin(std::string_view id) {
    for (const InventorySkin& skin : playerSkinList) {
        // Only owned skins can be chosen; with another id the stored choice stays as it was.
        if (skin->id == id) Store().SetString(CURRENT_SKIN, skin->id);
    }
}

InventorySkin InventoryManager::GetCurrentSkin() const {
    return GetSkin(Store().GetString(CURRENT_SKIN, defaultSkin));
}

InventorySkin InventoryManager::GetSkin(std::string_view id) const {
    for (const InventorySkin& skin : playerSkinList) {
        if (skin->id == id) return skin;
    }
    return nullptr;
}

void InventoryManager::SkinUnlocked(const InventorySkin& skin) {
    if (!skin) return;
    if (isOnMenu) {
        // Pending notifications are dropped on the menu, but their skins are still in
        // unlockedSkinList and can get a pop-up.
        toShowSkinList.clear();
        if (showingUnlockPopUp) {
            unlockedSkinList.push_back(skin);
        } else {
            ShowUnlockPopup(skin);
        }
        return;
    }
    // In play the skin is queued for a later pop-up as well as being notified now.
    unlockedSkinList.push_back(skin);
    if (showingSkinUnlock) {
        toShowSkinList.push_back(skin);
    } else {
        ShowNotification(skin);
    }
}

void InventoryManager::SkinHelp(const InventorySkin& /*skin*/) {}

void InventoryManager::CheckUnlock() {
    if (unlockedSkinList.empty() || showingUnlockPopUp) return;
    // Copying the shared pointer keeps the skin usable after its queue entry is erased.
    InventorySkin next = unlockedSkinList.front();
    unlockedSkinList.erase(unlockedSkinList.begin());
    ShowUnlockPopup(next);
}

void InventoryManager::HideUnlockPopUp() {
    if (!SkinUnlockPopUp) return;
    engine::Transform& popUp = SkinUnlockPopUp->GetTransform();
    // Out of view the way it came in: back to where the show started it.
    engine::Handle<InventoryManager> self = this;
    engine::tweens::LocalMove(popUp, LocalOf(popUp, SkinUnlockStartPosition), kSlideSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (!self) return;
            // Cleared only once the slide has ended, so a menu unlock during it waits in the
            // queue. It must be cleared before CheckUnlock, which returns at once while it is set.
            self->showingUnlockPopUp = false;
            if (self->isOnMenu) self->CheckUnlock();
        });
}

void InventoryManager::SetIsOnMenu(bool value) {
    CheckUnlock();
    isOnMenu = value;
}

void InventoryManager::ShowNotification(const InventorySkin& skin) {
    if (!SkinUnlockNotification) return;
    engine::Transform& notification = SkinUnlockNotification->GetTransform();
    notification.SetPosition(NotificationStartPosition);
    if (showingSkinUnlock) return;
    showingSkinUnlock = true;
    SkinUnlockNotification->Set(*skin);
    engine::Handle<InventoryManager> self = this;
    // Slide in, hold and slide out take 0.3 seconds each, 0.9 in all.
    engine::Engine::Get()
        .GetTweens()
        .NewSequence()
        .Append(engine::tweens::LocalMove(notification, NotificationEndPosition, kSlideSeconds))
        .AppendInterval(kSlideSeconds)
        .Append(engine::tweens::LocalMove(notification, NotificationStartPosition, kSlideSeconds))
        .SetTarget(&notification, notification.GetGameObject().GetLifeToken())
        .OnComplete([self] {
            if (!self) return;
            self->showingSkinUnlock = false;
            // Each completion starts the next queued notification: with A showing and B and C
            // waiting, B follows A and C follows B, unless the menu has been entered.
            if (!self->toShowSkinList.empty() && !self->isOnMenu) {
                InventorySkin next = self->toShowSkinList.front();
                self->ShowNotification(next);
                self->toShowSkinList.erase(self->toShowSkinList.begin());
            }
        });
}

void InventoryManager::ShowUnlockPopup(const InventorySkin& skin) {
    if (!SkinUnlockPopUp) return;
    engine::Transform& popUp = SkinUnlockPopUp->GetTransform();
    popUp.SetPosition(SkinUnlockStartPosition);
    // From here on, further menu unlocks wait in unlockedSkinList until HideUnlockPopUp has
    // finished.
    showingUnlockPopUp = true;
    SkinUnlockPopUp->Set(*skin);
    engine::tweens::LocalMove(popUp, engine::Vec3(), kSlideSeconds).SetEase(engine::Ease::OutBack);
}
