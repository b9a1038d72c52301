/*
 * Exercises the inventory from start-up to its on-screen announcements. AddInventory builds a
 * complete inventory with a recording handler, a notification and a pop-up, and the tests then
 * drive it by unlocking, selecting and stepping frames. Unlocked skins and the selection live in
 * the engine's preferences, so a test that needs earlier progress writes the keys before it
 * builds. Unlocking and announcing are separate: UnlockSkin changes the player's list, while
 * SkinUnlocked feeds the two display queues.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "meta/basic_unlock_notification.h"
#include "meta/basic_unlock_pop_up.h"
#include "meta/example_unlocker.h"
#include "meta/inventory_manager.h"
#include "support/engine_fixture.h"
#include "util/log_capture.h"

namespace {

using Skin = SkinParameter::Skin;

// Gives a skin three separate one-pixel pictures, four bytes of 255 being one opaque white pixel.
// Their pixels are equal, but they are distinct objects with distinct ids ("b/icon", "b/locked"),
// so comparing pointers tells which picture of which skin is on display.
Skin MakeSkin(std::string id, bool isDefault = false, bool unlocked = false) {
    auto picture = [&](const char* what) {
        return std::make_shared<engine::Sprite>(id + what, 1, 1, std::vector<uint8_t>(4, 255));
    };
    return Skin(isDefault, unlocked, id, picture("/sprite"), picture("/icon"), picture("/locked"));
}

// Reduces skins to their ids, so that one comparison checks content, order and length together.
std::vector<std::string> Ids(const std::vector<InventorySkin>& skins) {
    std::vector<std::string> ids;
    for (const InventorySkin& skin : skins)
        ids.push_back(skin->id);
    return ids;
}

/// Records every unlock the inventory reports.
class RecordingUnlocker : public InventoryUnlock {
public:
    std::vector<std::string> unlocked;
    // Repeats are kept, because the tests check how often the handler is called as well as for
    // what.
    void SkinUnlocked(const SkinParameter::Skin& skin) override { unlocked.push_back(skin.id); }
};

class InventoryTest : public EngineTest {
protected:
    // Sets up the whole object tree between BeginBuild and EndBuild, so the catalogue, handler and
    // displays are all assigned by the time the build ends. The tests read the unlocked list
    // straight after the return, without stepping a frame. unlocker_ is overwritten on each call
    // and so belongs to the inventory built last.
    InventoryManager* AddInventory(std::vector<Skin> skins) {
        GetScene().BeginBuild();
        engine::GameObject* object = GetScene().CreateObject("Inventory");
        auto* inventory = object->AddComponent<InventoryManager>();
        inventory->SkinParameter.skins = std::move(skins);
        unlocker_ = object->AddComponent<RecordingUnlocker>();
        inventory->Unlocker = unlocker_;

        // The notification and the pop-up are children of the inventory's object, so they share
        // its lifetime, across scene reloads too.
        engine::GameObject* notification =
            GetScene().CreateObject("Notification", &object->GetTransform());
        auto* notificationPart = notification->AddComponent<BasicUnlockNotification>();
        notificationPart->IconRenderer = notification->AddComponent<engine::SpriteRenderer>();
        inventory->SkinUnlockNotification = notificationPart;
        // The notification rests at y = 10 and is shown at y = 7; the timing test reads its state
        // from these two heights.
        inventory->NotificationStartPosition = {0, 10, 0};
        inventory->NotificationEndPosition = {0, 7, 0};

        engine::GameObject* popUp = GetScene().CreateObject("PopUp", &object->GetTransform());
        auto* popUpPart = popUp->AddComponent<BasicUnlockPopUp>();
        popUpPart->IconRenderer = popUp->AddComponent<engine::SpriteRenderer>();
        inventory->SkinUnlockPopUp = popUpPart;
        // The resting height of the pop-up; its shown position is the local origin, y = 0.
        inventory->SkinUnlockStartPosition = {0, -12, 0};
        inventory->UseDefaultSkinUnlockHandler = true;
        GetScene().EndBuild();
        return inventory;
    }

    std::shared_ptr<const engine::Sprite> NotificationIcon(InventoryManager* inventory) {
        return inventory->SkinUnlockNotification->IconRenderer->GetSprite();
    }
    std::shared_ptr<const engine::Sprite> PopUpIcon(InventoryManager* inventory) {
        return inventory->SkinUnlockPopUp->IconRenderer->GetSprite();
    }
    engine::Prefs& Store() { return GetEngine().GetPrefs(); }

    RecordingUnlocker* unlocker_ = nullptr;
};

TEST_F(InventoryTest, AFirstStartUnlocksTheDefaultAndTheMarkedSkinsAndStoresTheirKeys) {
    InventoryManager* inventory = AddInventory(
        {MakeSkin("a", true), MakeSkin("b", false, true), MakeSkin("c"), MakeSkin("d")});
    EXPECT_EQ(InventoryManager::instance.Get(), inventory);
    EXPECT_EQ(Ids(inventory->GetSkinList()), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(Ids(inventory->GetPlayerSkinList()), (std::vector<std::string>{"a", "b"}));
    // The default "a" carries no unlocked mark, yet it gets a key just as the marked "b" does.
    EXPECT_TRUE(Store().HasKey("UNLOCKED_SKIN_a"));
    EXPECT_TRUE(Store().HasKey("UNLOCKED_SKIN_b"));
    EXPECT_FALSE(Store().HasKey("UNLOCKED_SKIN_c"));
    EXPECT_FALSE(Store().HasKey("UNLOCKED_SKIN_d"));
    ASSERT_NE(inventory->GetCurrentSkin(), nullptr);
    EXPECT_EQ(inventory->GetCurrentSkin()->id, "a");
    // Being in the catalogue list does not mean being unlocked: "c" is listed but keeps its flag
    // down.
    EXPECT_FALSE(inventory->GetSkinList()[2]->unlocked);
    // The catalogue's own records are never changed.
    EXPECT_FALSE(inventory->SkinParameter.skins[0].unlocked);
}

TEST_F(InventoryTest, StoredKeysUnlockAtStartInCatalogueOrder) {
    // Stored with the value 0 and still unlocked: the presence of the key counts, not its value.
    // Writing "d" before "c" shows that the resulting order comes from the catalogue and not from
    // the store.
    Store().SetInt("UNLOCKED_SKIN_d", 0);
    Store().SetInt("UNLOCKED_SKIN_c", 1);
    InventoryManager* inventory = AddInventory({MakeSkin("a", true), MakeSkin("c"), MakeSkin("d")});
    EXPECT_EQ(Ids(inventory->GetPlayerSkinList()), (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(InventoryTest, WithoutADefaultTheFirstSkinIsTheDefaultAndNothingIsCurrentUntilSelected) {
    InventoryManager* inventory = AddInventory({MakeSkin("x"), MakeSkin("y", false, true)});
    EXPECT_EQ(inventory->defaultSkin, "x");
    // The fallback names "x" as the default but does not select it, so callers must be ready for a
    // null current skin.
    EXPECT_EQ(inventory->GetCurrentSkin(), nullptr);
    inventory->UseSkin("y");
    ASSERT_NE(inventory->GetCurrentSkin(), nullptr);
    EXPECT_EQ(inventory->GetCurrentSkin()->id, "y");
}

TEST_F(InventoryTest, WithSeveralDefaultsTheLastOneWins) {
    InventoryManager* inventory = AddInventory({MakeSkin("p", true), MakeSkin("q", true)});
    // Both skins carry the mark; the later one in catalogue order replaces the earlier.
    EXPECT_EQ(inventory->defaultSkin, "q");
}

TEST_F(InventoryTest, UnlockingAddsOnceStoresTheKeyAndTellsTheHandlerEveryTime) {
    InventoryManager* inventory = AddInventory({MakeSkin("a", true), MakeSkin("b"), MakeSkin("c")});
    // Four cases in turn: a new unlock, a repeat, the default that is unlocked already, and an
    // unknown id. The first three reach the handler, giving c, c, a, while the list grows once and
    // the unknown id leaves no trace.
    inventory->UnlockSkin("c");
    inventory->UnlockSkin("c");
    inventory->UnlockSkin("a");
    inventory->UnlockSkin("nope");
    EXPECT_EQ(Ids(inventory->GetPlayerSkinList()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(unlocker_->unlocked, (std::vector<std::string>{"c", "c", "a"}));
    EXPECT_TRUE(Store().HasKey("UNLOCKED_SKIN_c"));
    EXPECT_TRUE(inventory->GetSkinList()[2]->unlocked);
    // GetSkin looks among the unlocked skins, so a catalogued but locked "b" gives null. For "c"
    // it returns the very entry of the full list, not a copy.
    EXPECT_EQ(inventory->GetSkin("b"), nullptr);
    EXPECT_EQ(inventory->GetSkin("c"), inventory->GetSkinList()[2]);
    // Unlocking announces nothing by itself.
    EXPECT_FALSE(inventory->showingUnlockPopUp);
}

TEST_F(InventoryTest, WithDuplicateIdentifiersTheLastMatchIsUnlocked) {
    InventoryManager* inventory = AddInventory({MakeSkin("a", true), MakeSkin("d"), MakeSkin("d")});
    inventory->UnlockSkin("d");
    ASSERT_EQ(inventory->GetPlayerSkinList().size(), 2u);
    // Both entries have the id "d", so the check compares the entries themselves to tell index 2
    // from index 1.
    EXPECT_EQ(inventory->GetPlayerSkinList()[1], inventory->GetSkinList()[2]);
    EXPECT_FALSE(inventory->GetSkinList()[1]->unlocked);
}

TEST_F(InventoryTest, SelectingALockedOrUnknownSkinChangesNothing) {
    InventoryManager* inventory =
        AddInventory({MakeSkin("a", true), MakeSkin("b"), MakeSkin("c", false, true)});
    // A valid selection comes first, so that the two refused ones have something they could
    // wrongly overwrite.
    inventory->UseSkin("c");
    inventory->UseSkin("b");
    inventory->UseSkin("zzz");
    EXPECT_EQ(Store().GetString("CURRENT_SKIN"), "c");
}

TEST_F(InventoryTest, AStoredSelectionThatIsNoLongerUnlockedGivesNoCurrentSkin) {
    // The selection is stored by id and is not repaired at start: an id without an unlocked skin
    // gives null instead of falling back to the default.
    Store().SetString("CURRENT_SKIN", "gone");
    InventoryManager* inventory = AddInventory({MakeSkin("a", true)});
    EXPECT_EQ(inventory->GetCurrentSkin(), nullptr);
}

TEST_F(InventoryTest, TheInventorySurvivesReloadsAndACopyDestroysItself) {
    std::vector<Skin> catalogue = {MakeSkin("a", true), MakeSkin("b")};
    InventoryManager* first = nullptr;
    // The builder runs on every load, so the reload makes a second inventory beside the surviving
    // one. Only the first is remembered, which lets the checks prove that the instance still
    // points to it and that the copy is gone.
    GetScene().SetBuilder([&](engine::Scene&) {
        InventoryManager* built = AddInventory(catalogue);
        if (!first) first = built;
    });
    GetScene().Load();
    first->UnlockSkin("b");
    GetScene().ReloadAtEndOfFrame();
    // The reload waits for the end of a frame, so frames must run before the scene is looked at
    // again.
    StepFrames(2);
    EXPECT_EQ(InventoryManager::instance.Get(), first);
    EXPECT_EQ(GetScene().FindObjectsOfType<InventoryManager>().size(), 1u);
    EXPECT_EQ(Ids(first->GetPlayerSkinList()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(InventoryTest, DuringPlayUnlocksShowNotificationsOneAfterTheOtherAndWaitForThePopUp) {
    InventoryManager* inventory =
        AddInventory({MakeSkin("a", true), MakeSkin("b"), MakeSkin("c"), MakeSkin("d")});
    // Off the menu, unlocks go to the notification and the pop-ups are held back.
    inventory->SetIsOnMenu(false);
    StepFrames(1);
    std::vector<InventorySkin> skins = inventory->GetSkinList();
    inventory->SkinUnlocked(skins[1]);
    inventory->SkinUnlocked(skins[2]);
    inventory->SkinUnlocked(skins[3]);
    EXPECT_EQ(Ids(inventory->unlockedSkinList), (std::vector<std::string>{"b", "c", "d"}));
    // "b" is on display already and has left the notification queue, yet it stays in the pop-up
    // queue. The two queues empty independently.
    EXPECT_EQ(Ids(inventory->toShowSkinList), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(NotificationIcon(inventory), skins[1]->icon);

    engine::Transform& notification = inventory->SkinUnlockNotification->GetTransform();
    // Times add up at 60 frames a second: 27 frames are 0.45 s, 57 are 0.95 s, 111 are 1.85 s and
    // 165 are 2.75 s. One notification takes about 0.9 s with both its moves, so each check falls
    // shortly after a change.
    StepFrames(27);  // 0.45 s: shown, between the two moves
    EXPECT_NEAR(notification.GetPosition().y, 7.0f, 1e-4f);
    StepFrames(30);  // 0.95 s: the second has started
    EXPECT_EQ(NotificationIcon(inventory), skins[2]->icon);
    EXPECT_TRUE(inventory->showingSkinUnlock);
    StepFrames(54);  // 1.85 s: the third
    EXPECT_EQ(NotificationIcon(inventory), skins[3]->icon);
    EXPECT_TRUE(inventory->toShowSkinList.empty());
    StepFrames(54);  // 2.75 s: done, back at rest
    EXPECT_FALSE(inventory->showingSkinUnlock);
    EXPECT_NEAR(notification.GetPosition().y, 10.0f, 1e-4f);
    EXPECT_FALSE(inventory->showingUnlockPopUp);
    // Notifications do not use up the pop-up queue: all three skins still wait for the menu.
    EXPECT_EQ(inventory->unlockedSkinList.size(), 3u);

    // Back on the menu, the pop-ups follow one by one.
    inventory->SetIsOnMenu(true);
    EXPECT_TRUE(inventory->showingUnlockPopUp);
    EXPECT_EQ(PopUpIcon(inventory), skins[1]->icon);
    // Showing a pop-up takes its skin off the queue at once, not when it is hidden.
    EXPECT_EQ(Ids(inventory->unlockedSkinList), (std::vector<std::string>{"c", "d"}));
}

TEST_F(InventoryTest, OnTheMenuEachHiddenPopUpBringsUpTheNextQueuedSkin) {
    InventoryManager* inventory =
        AddInventory({MakeSkin("a", true), MakeSkin("b"), MakeSkin("c"), MakeSkin("d")});
    // No menu call is made here, so the test relies on a new inventory counting as on the menu.
    StepFrames(1);
    EXPECT_NEAR(inventory->SkinUnlockPopUp->GetTransform().GetPosition().y, -12.0f, 1e-4f);
    std::vector<InventorySkin> skins = inventory->GetSkinList();
    // The first call opens the pop-up; the other two find it busy and wait in the queue.
    inventory->SkinUnlocked(skins[1]);
    inventory->SkinUnlocked(skins[2]);
    inventory->SkinUnlocked(skins[3]);
    EXPECT_EQ(PopUpIcon(inventory), skins[1]->icon);
    EXPECT_EQ(Ids(inventory->unlockedSkinList), (std::vector<std::string>{"c", "d"}));
    // Twenty frames, a third of a second, are enough for the pop-up to arrive.
    StepFrames(20);
    EXPECT_NEAR(inventory->SkinUnlockPopUp->GetTransform().GetLocalPosition().y, 0.0f, 1e-4f);

    // Starts at 2 because index 0 is the default and index 1 is showing already. Hiding starts a
    // move away, and within the twenty frames the next skin must be up.
    for (int shown = 2; shown <= 3; ++shown) {
        inventory->HideUnlockPopUp();
        StepFrames(20);
        EXPECT_TRUE(inventory->showingUnlockPopUp);
        EXPECT_EQ(PopUpIcon(inventory), skins[shown]->icon);
    }
    // With the queue empty, hiding leaves the pop-up at rest instead of opening another.
    inventory->HideUnlockPopUp();
    StepFrames(20);
    EXPECT_FALSE(inventory->showingUnlockPopUp);
    EXPECT_TRUE(inventory->unlockedSkinList.empty());
    EXPECT_NEAR(inventory->SkinUnlockPopUp->GetTransform().GetPosition().y, -12.0f, 1e-4f);
}

TEST_F(InventoryTest, TheExampleHandlerLogsEachUnlock) {
    InventoryManager* inventory = AddInventory({MakeSkin("a", true), MakeSkin("star")});
    // Takes the recorder's place as the handler; the recorder stays on the object but is no longer
    // called.
    inventory->Unlocker = inventory->GetGameObject().AddComponent<ExampleUnlocker>();
    LogCapture log;
    inventory->UnlockSkin("star");
    EXPECT_EQ(log.Debug(), (std::vector<std::string>{"star unlocked !"}));
}

}  // namespace
