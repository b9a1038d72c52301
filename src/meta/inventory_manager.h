#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "meta/skin_parameter.h"

class BasicHelpPopUp;
class BasicUnlockNotification;
class BasicUnlockPopUp;
class InventoryUnlock;

/// A skin of the inventory: shared by the catalogue copy, the unlocked list and the queues.
using InventorySkin = std::shared_ptr<SkinParameter::Skin>;

/// The identifier-based skin inventory: one instance for the life of the app (a copy in a
/// reloaded scene destroys itself). It keeps copies of the catalogue's skins, which are unlocked
/// and which one is selected, in the preference keys "UNLOCKED_SKIN_<id>" (presence only) and
/// "CURRENT_SKIN". Announcing unlocks is a separate queue: a notification at once during play,
/// and a pop-up on the menu.
class InventoryManager : public engine::Component {
public:
    static inline engine::Handle<InventoryManager> instance;
    static constexpr const char* UNLOCKED_SKIN = "UNLOCKED_SKIN_";
    static constexpr const char* CURRENT_SKIN = "CURRENT_SKIN";

    /// The catalogue (editor).
    ::SkinParameter SkinParameter;
    /// Copies of all catalogue skins, in catalogue order.
    std::vector<InventorySkin> skinList;
    /// The unlocked skins: those unlocked at start in catalogue order, then later unlocks.
    std::vector<InventorySkin> playerSkinList;
    std::string defaultSkin;
    /// Told of every unlock when set (editor).
    engine::Handle<InventoryUnlock> Unlocker;

    // Editor values of the announcements; positions are world positions.
    bool UseDefaultSkinUnlockHandler = false;
    engine::Vec3 SkinUnlockStartPosition;
    engine::Vec3 SkinUnlockEndPosition;
    engine::Handle<BasicUnlockPopUp> SkinUnlockPopUp;
    engine::Handle<BasicUnlockNotification> SkinUnlockNotification;
    engine::Vec3 NotificationStartPosition;
    engine::Vec3 NotificationEndPosition;
    bool UseDefaultSkinHelpHandler = false;
    engine::Handle<BasicHelpPopUp> SkinHelpPopUp;
    engine::Vec3 SkinHelpStartPosition;
    engine::Vec3 SkinHelpEndPosition;

    /// Skins waiting for the pop-up, and for a notification.
    std::vector<InventorySkin> unlockedSkinList;
    bool showingSkinUnlock = false;
    bool showingUnlockPopUp = false;
    std::vector<InventorySkin> toShowSkinList;

    const std::vector<InventorySkin>& GetSkinList() const { return skinList; }
    const std::vector<InventorySkin>& GetPlayerSkinList() const { return playerSkinList; }
    /// Unlocks the catalogue skin with this identifier (the last one, with duplicates) and tells
    /// the unlock handler; unknown identifiers do nothing. Announces nothing.
    void UnlockSkin(std::string_view id);
    /// Selects an unlocked skin; any other identifier changes nothing.
    void UseSkin(std::string_view id);
    /// The unlocked skin named by "CURRENT_SKIN" (default: defaultSkin), or null.
    InventorySkin GetCurrentSkin() const;
    /// The unlocked skin with this identifier, or null: locked skins are never returned.
    InventorySkin GetSkin(std::string_view id) const;
    /// Announces an unlock: the pop-up on the menu; during play a notification at once and the
    /// pop-up once back on the menu.
    void SkinUnlocked(const InventorySkin& skin);
    /// Called for a locked skin the player taps in the list; shows nothing.
    void SkinHelp(const InventorySkin& skin);
    /// Shows the next queued pop-up when none is on screen.
    void CheckUnlock();
    /// Hides the pop-up; on the menu the next queued one follows.
    void HideUnlockPopUp();

    bool IsOnMenu() const { return isOnMenu; }
    /// Runs CheckUnlock, then stores the value.
    void SetIsOnMenu(bool value);

    /// Builds the copies and the unlocked list from the catalogue and the stored keys, and
    /// stores a key for every skin that counts as unlocked.
    void InitializePlayerDatas();

    void Awake() override;
    void Start() override;

private:
    void ShowNotification(const InventorySkin& skin);
    void ShowUnlockPopup(const InventorySkin& skin);

    bool isOnMenu = true;
};
