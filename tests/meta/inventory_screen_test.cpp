/*
 * Tests the two inventory widgets, the progress display and the skin list, against the shipped
 * skins loaded by the screens fixture. Both widgets read the inventory when they become active, so
 * a change made while they are visible appears after hiding and showing them again. The helpers
 * build a widget while its object is inactive, to have its parts assigned before that first
 * reading. Load() has to come first, since it provides the inventory they read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "meta/inventory_manager.h"
#include "meta/skin_list.h"
#include "meta/skin_slot.h"
#include "meta/skin_ui.h"
#include "screens/screens_fixture.h"

namespace {

// The inventory's progress display and list, on the inventory of the shipped data: six skins,
// "plain" (the default) and "star" unlocked.
class InventoryScreenTest : public ScreensTest {
protected:
    // Dereferences the shared instance, so a test may call this only after Load().
    InventoryManager& Inventory() { return *InventoryManager::instance; }

    // Returns the display still inactive; the test activates it and thereby chooses the moment of
    // the first count.
    SkinUI& AddProgress() {
        engine::GameObject* object = Scene().CreateObject("SkinUI");
        object->SetActive(false);
        auto* ui = object->AddComponent<SkinUI>();
        ui->skinProgressText = object->AddComponent<engine::Text>();
        engine::GameObject* bar = Scene().CreateObject("Bar", &object->GetTransform());
        ui->skinProgressBar = bar->AddComponent<engine::Image>();
        return *ui;
    }

    // Stands in for a slot prefab: the list calls it with the scene and a parent. The icon is
    // wired here because the slot draws through it.
    static engine::GameObject* SlotTemplate(engine::Scene& scene, engine::Transform* parent) {
        engine::GameObject* root = scene.CreateObject("Slot", parent);
        root->AddComponent<engine::RectTransform>();
        auto* slot = root->AddComponent<SkinSlot>();
        slot->icon = root->AddComponent<engine::Image>();
        return root;
    }

    // Unlike AddProgress, this activates the object itself once the prefab is set. The slots
    // appear later, after frames have been stepped.
    SkinList& AddList() {
        engine::GameObject* object = Scene().CreateObject("SkinList");
        object->SetActive(false);
        auto* list = object->AddComponent<SkinList>();
        list->skinSlotPrefab = SlotTemplate;
        object->SetActive(true);
        return *list;
    }

    SkinSlot& Slot(SkinList& list, const std::string& id) {
        for (const auto& slot : list.slotList) {
            if (slot && slot->skin->id == id) return *slot;
        }
        // ADD_FAILURE records the miss without leaving the function, so a slot must still be
        // returned. The front one serves, which needs a non-empty list.
        ADD_FAILURE() << "no slot " << id;
        return *list.slotList.front();
    }
};

TEST_F(InventoryScreenTest, ProgressCountsTheUnlockedSkinsEveryTimeItIsShown) {
    Load();
    SkinUI& progress = AddProgress();
    progress.GetGameObject().SetActive(true);
    EXPECT_EQ(progress.skinProgressText->GetText(), "2 / 6");
    // Two of six gives a fill of about 0.333, the same ratio as the text.
    EXPECT_NEAR(progress.skinProgressBar->GetFillAmount(), 2.0f / 6.0f, 1e-6f);

    Inventory().UnlockSkin("heart");
    EXPECT_EQ(progress.skinProgressText->GetText(), "2 / 6") << "until shown again";
    progress.GetGameObject().SetActive(false);
    progress.GetGameObject().SetActive(true);
    EXPECT_EQ(progress.skinProgressText->GetText(), "3 / 6");
}

TEST_F(InventoryScreenTest, OneSkinOfOneIsAFullBar) {
    GameData data = GameData::Load(HOOPDROP_ASSETS_DIR);
    // Keeps just the first catalogue entry. One of one must fill the bar completely, so the ratio
    // is unlocked over total with no offset.
    data.inventory.skins.resize(1);
    Load(&data);
    SkinUI& progress = AddProgress();
    progress.GetGameObject().SetActive(true);
    EXPECT_EQ(progress.skinProgressText->GetText(), "1 / 1");
    EXPECT_FLOAT_EQ(progress.skinProgressBar->GetFillAmount(), 1.0f);
}

TEST_F(InventoryScreenTest, TheListMakesOneSlotPerSkinAndRefreshesThemWhenShownAgain) {
    Load();
    SkinList& list = AddList();
    EXPECT_TRUE(list.slotList.empty()) << "shown before it starts: nothing to refresh yet";
    // Lets the list start and create its slots; activation alone left it empty.
    StepFrames(2);
    ASSERT_EQ(list.slotList.size(), Inventory().GetSkinList().size());
    for (size_t i = 0; i < list.slotList.size(); ++i) {
        EXPECT_EQ(list.slotList[i]->skin, Inventory().GetSkinList()[i]) << "catalogue order";
        // The slots hang directly under the list's own transform.
        EXPECT_EQ(list.slotList[i]->GetTransform().GetParent(), &list.GetTransform());
    }

    SkinSlot& star = Slot(list, "star");
    // An unlocked slot shows the normal icon in white, which leaves its colours as they are; a
    // locked one shows the locked icon in the slot's own tint.
    EXPECT_EQ(star.icon->GetSprite(), star.skin->icon);
    EXPECT_EQ(star.icon->GetColor(), engine::Color::White());
    SkinSlot& heart = Slot(list, "heart");
    EXPECT_EQ(heart.icon->GetSprite(), heart.skin->lockedIcon);
    EXPECT_EQ(heart.icon->GetColor(), heart.LockedIconColor);

    Inventory().UnlockSkin("heart");
    // The slot keeps its old picture while visible. The same reference is read again after the
    // list is reshown, so refreshing updates the existing slots and does not rebuild them.
    EXPECT_EQ(heart.icon->GetSprite(), heart.skin->lockedIcon);
    list.GetGameObject().SetActive(false);
    list.GetGameObject().SetActive(true);
    EXPECT_EQ(heart.icon->GetSprite(), heart.skin->icon);
    EXPECT_EQ(heart.icon->GetColor(), engine::Color::White());
}

TEST_F(InventoryScreenTest, ATapUsesAnUnlockedSkinAndOnlyAsksForHelpWithALockedOne) {
    Load();
    SkinList& list = AddList();
    StepFrames(2);
    // "leaf" is locked, so the default "plain" stays current; the unlocked "star" then replaces
    // it.
    Slot(list, "leaf").UseSkin();
    EXPECT_EQ(Inventory().GetCurrentSkin()->id, "plain");
    Slot(list, "star").UseSkin();
    EXPECT_EQ(Inventory().GetCurrentSkin()->id, "star");
}

}  // namespace
