/*
 * Unlocks skins and follows the three ways the game tells the player about them: a short banner
 * during a round, a pop-up on the home screen, and a description with progress. Banner and pop-up
 * each keep a queue of waiting skins. The pop-up's queue is static, so skins won in a round
 * survive scene reloads until the home screen comes back. Timings are counted in frames at 60 a
 * second, with checks placed on both sides of each expected moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/achievement_keys.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball_manager.h"
#include "game/ball_parameters.h"
#include "meta/achievement_manager.h"
#include "screens/screens_fixture.h"
#include "screens/skin_ui_item.h"
#include "screens/skin_unlock_description.h"
#include "screens/skin_unlock_notification.h"
#include "screens/skin_unlock_popup.h"

namespace {

class UnlockAnnouncementsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Set after the base setup and before a test calls Load, so the scene is built with
        // achievements on.
        features.EnableAchievements = true;
    }

    const BallParameters* Skin(const std::string& id) {
        return BallManager::Instance()->GetBallWithId(id);
    }
    SkinUnlockNotification& Banner() { return *Refs().skinUnlockNotification; }
    SkinUnlockPopup& Popup() { return *Refs().skinUnlockPopup; }
    SkinUnlockDescription& Description() { return *Refs().skinUnlockDescription; }
    bool BannerShown() { return Banner().GetGameObject().IsActiveSelf(); }
    bool PopupShown() { return Popup().GetGameObject().IsActiveSelf(); }
    std::string BannerText() { return Banner().references.descriptionText->GetText(); }
    std::string PopupText() { return Popup().references.descriptionText->GetText(); }

    /// Closes the pop-up once its close control works, and waits for the slide.
    void ClosePopup() {
        // The close control is locked while the pop-up slides in. If it is still locked after 20
        // frames, the assertion leaves this helper before Hide is called. The second wait covers
        // the slide out and the arrival of a following pop-up.
        StepFrames(20);
        ASSERT_TRUE(Popup().references.closeButton->GetInteractable());
        Popup().Hide();
        StepFrames(20);
    }
};

TEST_F(UnlockAnnouncementsTest, TwoUnlocksInARoundShowTwoBannersOf2Point6SecondsAndNoPopUp) {
    Load();
    Game().GameStart();
    Game().UnlockSkinWithAchievement(Skin("7"));
    // The second unlock comes while the first banner is up, so it has to queue and must not
    // replace the text.
    Game().UnlockSkinWithAchievement(Skin("8"));
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(BannerText(), "Make 100 perfect passes");
    EXPECT_FLOAT_EQ(Banner().GetTransform().GetLocalScale().x, 0.0f) << "it grows in";
    EXPECT_FLOAT_EQ(Banner().references.canvasGroup->GetAlpha(), 0.0f);
    StepFrames(30);
    EXPECT_FLOAT_EQ(Banner().GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Banner().references.canvasGroup->GetAlpha(), 1.0f);

    // With the 30 frames before, this makes 153, or 2.55 s. Six more make 2.65 s, so the change of
    // text is pinned between the two around 2.6 s.
    StepFrames(123);  // 2.55 s
    EXPECT_EQ(BannerText(), "Make 100 perfect passes");
    StepFrames(6);  // 2.65 s
    EXPECT_EQ(BannerText(), "Chain 8 perfect passes");
    EXPECT_TRUE(Banner().isShowingPendingUnlockedSkin);

    // Two banners of 2.6 s end at 5.2 s: the second is still active at 309 frames, or 5.15 s, and
    // gone at 319.
    StepFrames(150);  // 5.15 s: the last banner shrinks away
    EXPECT_TRUE(BannerShown());
    StepFrames(10);
    EXPECT_FALSE(BannerShown());
    EXPECT_FALSE(Banner().isShowingPendingUnlockedSkin);

    EXPECT_FALSE(PopupShown()) << "not during a round";
    // Showing a banner does not use up the pop-up's queue, which keeps both skins in the order
    // they were unlocked.
    EXPECT_EQ(SkinUnlockPopup::pendingUnlockedSkins,
              (std::vector<const BallParameters*>{Skin("7"), Skin("8")}));
}

TEST_F(UnlockAnnouncementsTest, TheBannerDoesNothingOutsideARound) {
    Load();
    // Outside a round the request is dropped, not queued, so no late banner appears when the next
    // round starts.
    UI().ShowUnlockSkinNotification(*Skin("7"));
    EXPECT_FALSE(BannerShown());
    EXPECT_TRUE(Banner().pendingUnlockedSkins.empty());
    EXPECT_TRUE(SkinUnlockPopup::pendingUnlockedSkins.empty());
}

TEST_F(UnlockAnnouncementsTest, PopUpsWaitThroughARestartForTheNextHomeScreen) {
    Load();
    Game().GameStart();
    Game().UnlockSkinWithAchievement(Skin("7"));
    Game().UnlockSkinWithAchievement(Skin("2"));
    UI().CALLBACK_BUTTON_RestartGame();
    StepFrames(2);
    EXPECT_FALSE(PopupShown()) << "the restart skips the home screen";
    EXPECT_EQ(SkinUnlockPopup::pendingUnlockedSkins.size(), 2u);

    UI().CALLBACK_BUTTON_Home();
    StepFrames(2);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PopupText(), "Make 100 perfect passes") << "no reward text: the description";
    EXPECT_EQ(Popup().references.ballImage->GetSprite(), Skin("7")->uiImage);
    EXPECT_EQ(SkinUnlockPopup::pendingUnlockedSkins.size(), 1u);

    // A copy of the handles to the current list entries. A handle turns false once its object is
    // destroyed, so the first one reveals whether the skin list was rebuilt.
    std::vector<engine::Handle<SkinUIItem>> entries = UI().skins;
    ClosePopup();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PopupText(), "The answer to everything: a ball to match");
    EXPECT_TRUE(entries.front()) << "no rebuild between two pop-ups";

    ClosePopup();
    // The last close starts a rebuild of the list, and this extra frame lets the old entries go.
    StepFrames(1);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(Popup().references.closeButton->GetInteractable());
    EXPECT_FALSE(entries.front()) << "the last close rebuilds the skin list";
    EXPECT_TRUE(SkinUnlockPopup::pendingUnlockedSkins.empty());
}

TEST_F(UnlockAnnouncementsTest, AnUnlockOnTheHomeScreenShowsItsPopUpAtOnce) {
    Load();
    Game().UnlockSkinWithAchievement(Skin("2"));
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(Popup().references.closeButton->GetInteractable()) << "until the dimming is in";
    // The pop-up starts 450 units below its resting place and slides up to 0 while the background
    // dims to 0.3.
    EXPECT_EQ(Popup().references.rectTransform->GetAnchoredPosition().y, -450.0f);
    StepFrames(20);
    EXPECT_TRUE(Popup().references.closeButton->GetInteractable());
    EXPECT_FLOAT_EQ(Popup().references.rectTransform->GetAnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(Popup().references.fadeImage->GetColor().a, 0.3f);
}

TEST_F(UnlockAnnouncementsTest, ASecondTapOnCloseDoesNotCarryTheNextPopUpAway) {
    Load();
    UI().ShowUnlockSkinPopUp(*Skin("7"));
    UI().ShowUnlockSkinPopUp(*Skin("2"));
    StepFrames(20);
    Popup().Hide();
    StepFrames(5);
    // The first Hide is still sliding the pop-up out after 5 frames. This second call must count
    // for nothing, or the pop-up for skin 2 would be dismissed before the player has seen it.
    Popup().Hide();
    StepFrames(40);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PopupText(), "The answer to everything: a ball to match");
    EXPECT_FLOAT_EQ(Popup().references.rectTransform->GetAnchoredPosition().y, 0.0f);
}

// A counter and its goal, with the text and bar fill they must produce.
struct ProgressCase {
    int32_t state;
    int32_t objective;
    const char* text;
    float fill;
};

// One space is set before the last three digits and no further grouping is done, so 1234567 reads
// 1234 567. Each number is treated by itself, as 999 / 1 000 shows. The fill is state divided by
// objective and stops at 1, so 6000 of 5000 fills the bar while the text keeps the real count.
TEST_F(UnlockAnnouncementsTest, DescriptionProgressIsPlainBelowAThousandAndSpacedFromThere) {
    for (const ProgressCase& c :
         {ProgressCase{12, 25, "12 / 25", 0.48f}, ProgressCase{1250, 5000, "1 250 / 5 000", 0.25f},
          ProgressCase{999, 1000, "999 / 1 000", 0.999f},
          ProgressCase{1234567, 5000000, "1234 567 / 5000 000", 0.2469134f},
          ProgressCase{6000, 5000, "6 000 / 5 000", 1.0f}}) {
        SetUp();
        SCOPED_TRACE(c.text);
        GameData data = GameData::Load(HOOPDROP_ASSETS_DIR);
        // The objective is replaced in the loaded data before the scene is built from it, so the
        // achievement carries the case's goal from the start.
        for (AchievementPrefab& prefab : data.achievements.achievements) {
            if (prefab.unlockableSkinId == "14") prefab.objective = c.objective;  // CumulatedScore
        }
        Load(&data);
        // The counter is written after Load, when the manager exists, and before the description
        // is shown, which takes its numbers at that moment.
        AchievementManager::instance->SetPersistentData(AchievementKeys::CumulatedScore, c.state);
        UI().ShowUnlockSkinDescription(*Skin("14"));
        SkinUnlockDescription::EditorReferences& r = Description().references;
        EXPECT_TRUE(Description().GetGameObject().IsActiveSelf());
        EXPECT_EQ(r.skinProgressionText->GetText(), c.text);
        EXPECT_TRUE(r.progression->IsActiveSelf());
        EXPECT_NEAR(r.progressionBar->GetFillAmount(), c.fill, 1e-5f);
        TearDown();
    }
}

TEST_F(UnlockAnnouncementsTest, DescriptionShowsTheLiveValueOfATemporaryCounter) {
    // Marks skin 3 as already unlocked, which is why the ball is drawn in the unlocked colour. No
    // round has been played, so the counter reads 0.
    Prefs().SetInt("Skin_3", 1);
    Load();
    UI().ShowUnlockSkinDescription(*Skin("3"));  // 50 points in one round
    SkinUnlockDescription::EditorReferences& r = Description().references;
    EXPECT_EQ(r.descriptionText->GetText(), "Score 50 points in one round");
    EXPECT_EQ(r.skinProgressionText->GetText(), "0 / 50");
    EXPECT_EQ(r.ballImage->GetColor(), r.unlockedColor);
}

TEST_F(UnlockAnnouncementsTest, DescriptionWithoutProgressOrAchievementHidesTheProgress) {
    Load();
    UI().ShowUnlockSkinDescription(*Skin("2"));
    SkinUnlockDescription::EditorReferences& r = Description().references;
    EXPECT_EQ(r.descriptionText->GetText(), "End a round with exactly 42 points");
    EXPECT_EQ(r.skinProgressionText->GetText(), "");
    EXPECT_FALSE(r.progression->IsActiveSelf());
    EXPECT_EQ(r.ballImage->GetColor(), r.lockedColor);

    StepFrames(20);
    // The next description is requested while this one is still closing. It must replace the texts
    // of skin 2 and leave nothing behind, since skin 1 has no achievement to describe.
    Description().Hide();
    UI().ShowUnlockSkinDescription(*Skin("1"));
    EXPECT_EQ(r.descriptionText->GetText(), "");
    EXPECT_EQ(r.skinProgressionText->GetText(), "");
    EXPECT_FALSE(r.progression->IsActiveSelf());

    Description().Hide();
    StepFrames(20);
    EXPECT_FALSE(Description().GetGameObject().IsActiveSelf());
    EXPECT_FALSE(r.closeButton->GetInteractable());
}

}  // namespace
