/*
 * Calls the UI controller directly and checks the texts, images and objects it changes, both at
 * once and after a counted number of frames. Animations run at 60 frames a second, so a test steps
 * to just before an end, checks, and then steps past it. Feature switches and saved values are set
 * before the scene is loaded, since loading builds the screens from them. Tests that go through
 * several cases set up and tear down the fixture inside the loop, which keeps one case's tweens
 * and screen size out of the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/player_data.h"
#include "data/player_storage.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "screens_fixture.h"
#include "ui/text_thick.h"

namespace {

using UIManagerTest = ScreensTest;

// A screen size with the camera size and top-bar offset expected for it.
struct RatioCase {
    int width;
    int height;
    float orthographicSize;
    engine::Vec2 topBar;
};

TEST_F(UIManagerTest, OnlyScreensNarrowerThanNineBySixteenGetTheBiggerViewAndLowerTopBar) {
    for (const RatioCase& c :
         {RatioCase{1080, 1920, 10.0f, {0.0f, 0.0f}}, RatioCase{450, 800, 10.0f, {0.0f, 0.0f}},
          RatioCase{1080, 2340, 12.0f, {0.0f, -30.0f}}}) {
        SetUp();
        engine_->GetScreen().width = c.width;
        engine_->GetScreen().height = c.height;
        Load();
        // 0.5625 is 9 / 16. The 450 x 800 screen has exactly that ratio and keeps the normal view,
        // while 1080 / 2340 is about 0.46 and gets size 12 with the bar 30 units lower.
        UI().ResizeGameForRatio(0.5625f);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(Refs().mainCamera->GetOrthographicSize(), c.orthographicSize);
        EXPECT_EQ(Refs().gameTopUI->GetAnchoredPosition(), c.topBar);
        TearDown();
    }
}

// The world point of an event, where its text must first appear, and how far the text climbs in
// world units.
struct FloatCase {
    const char* name;
    engine::Vec3 at;
    engine::Vec3 start;
    float rise;
};

TEST_F(UIManagerTest, FloatingTextsStartBesideTheEventAndRiseForOneSecond) {
    const engine::Color main{1.0f, 0.5f, 0.0f, 1.0f};
    const engine::Color shadow{0.2f, 0.1f, 0.0f, 1.0f};
    // A bounce text starts one unit nearer the middle: x 2.5 gives 1.5 and x -2.5 gives -1.5,
    // while x 0 goes left to -1. The unlocked text keeps its x and starts two units up. The
    // perfect text starts 2.5 units up and is pulled in from x 4.2 to 3.
    for (const FloatCase& c :
         {FloatCase{"BounceText(Clone)", {0.0f, 4.0f, 0.0f}, {-1.0f, 4.0f, 0.0f}, 0.75f},
          FloatCase{"BounceText(Clone)", {-2.5f, 4.0f, 0.0f}, {-1.5f, 4.0f, 0.0f}, 0.75f},
          FloatCase{"BounceText(Clone)", {2.5f, 4.0f, 0.0f}, {1.5f, 4.0f, 0.0f}, 0.75f},
          // Below the score at the top of the view: a text reaching over it is held below.
          FloatCase{"PerfectText(Clone)", {4.2f, 2.0f, 0.0f}, {3.0f, 4.5f, 0.0f}, 0.5f},
          FloatCase{"UnlockedText(Clone)", {-4.0f, 1.0f, 0.0f}, {-4.0f, 3.0f, 0.0f}, 0.5f}}) {
        SetUp();
        Load();
        SCOPED_TRACE(std::string(c.name) + " at x " + std::to_string(c.at.x));
        std::string name = c.name;
        if (name == "BounceText(Clone)") UI().ShowBounce(c.at, main, shadow);
        if (name == "PerfectText(Clone)") UI().ShowPerfect(c.at, 5, main, shadow);
        if (name == "UnlockedText(Clone)") UI().ShowUnlocked(c.at, main, shadow);

        // The template keeps its own name, so looking for the clone's name finds just the copies
        // made by the call above.
        std::vector<engine::GameObject*> copies = Named(name);
        ASSERT_EQ(copies.size(), 1u);
        engine::GameObject& copy = *copies[0];
        EXPECT_TRUE(copy.IsActiveInHierarchy());
        EXPECT_EQ(copy.GetTransform().GetPosition(), c.start);
        auto* text = copy.GetComponent<engine::Text>();
        EXPECT_EQ(text->GetColor(), main);
        EXPECT_EQ(copy.GetComponent<engine::Shadow>()->GetEffectColor(), shadow);
        if (name == "PerfectText(Clone)") {
            EXPECT_EQ(text->GetText(), "x5\n完美!");
        }

        // On screen where the world point shows through the camera.
        auto* rect = copy.GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = rect->GetRootCanvas();
        const engine::Screen& screen = engine_->GetScreen();
        // The pixel is worked out twice, through the camera from the world point and through the
        // canvas from the element's own position. Both must agree to half a pixel, or the text
        // would drift away from its event on screen.
        engine::Vec3 pixel = Refs().mainCamera->WorldToScreenPoint(c.start, screen);
        engine::Vec2 shown = canvas->GetCanvasToScreen(screen).Apply(rect->GetCanvasPosition());
        EXPECT_NEAR(shown.x, pixel.x, 0.5f);
        EXPECT_NEAR(shown.y, pixel.y, 0.5f);

        // One frame short of the full second the copy still exists and can be read. A rise of 0.75
        // averages 0.0125 a frame, so the 0.02 tolerance covers the missing step. Two more frames
        // pass the end, after which the copy must not be touched.
        StepFrames(59);
        engine::Vec3 end = c.start + engine::Vec3(0.0f, c.rise, 0.0f);
        EXPECT_NEAR(copy.GetTransform().GetPosition().x, end.x, 1e-4f);
        EXPECT_NEAR(copy.GetTransform().GetPosition().y, end.y, 0.02f);
        StepFrames(2);
        EXPECT_TRUE(Named(name).empty()) << "destroyed when the rise ends";
        TearDown();
    }
}

TEST_F(UIManagerTest, EveryFloatingTextIsItsOwnCopy) {
    Load();
    UI().ShowBounce({1.0f, 0.0f, 0.0f}, engine::Color::White(), engine::Color::Black());
    // The first text is still rising after 10 frames, so a shared object would show up as one
    // match instead of two.
    StepFrames(10);
    UI().ShowBounce({-1.0f, 0.0f, 0.0f}, engine::Color::White(), engine::Color::Black());
    EXPECT_EQ(Named("BounceText(Clone)").size(), 2u);
    EXPECT_FALSE(Refs().bounceText->GetGameObject().IsActiveSelf()) << "the template stays hidden";
}

TEST_F(UIManagerTest, StartGameSwapsTheCentreBestScoreForTheSideOneInTheNormalUI) {
    Load();
    UI().ShowHomeUI();
    UI().StartGame();
    // These checks run before any frame does: the score objects swap inside StartGame itself,
    // while the home screen stays active until its fade is over.
    EXPECT_FALSE(Refs().canvasGroup->GetInteractable()) << "locked while the home screen fades";
    EXPECT_FALSE(Refs().bestScoreCenterObject->IsActiveSelf());
    EXPECT_TRUE(Refs().bestScoreSideObject->IsActiveSelf());
    EXPECT_TRUE(Refs().scoreText->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Refs().scoreBigText->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Refs().settingsButtonObject->IsActiveSelf());
    EXPECT_TRUE(Refs().homeUIObject->IsActiveSelf());

    StepFrames(20);
    EXPECT_TRUE(Refs().canvasGroup->GetInteractable());
    EXPECT_FALSE(Refs().homeUIObject->IsActiveSelf());
    EXPECT_TRUE(Refs().gameUIObject->IsActiveSelf());
    EXPECT_FALSE(Refs().levelBasedUIObject->IsActiveSelf()) << "no level bar outside level mode";
}

TEST_F(UIManagerTest, StartGameInTheAlternateUIKeepsTheCentreBestScoreAndShowsTheWorldScore) {
    // The alternate UI picks the big score and the centre best score, and level mode adds the
    // level bar. The bar belongs to the game screen's arrival, so it is checked only after the
    // fade.
    features.EnableAlternateUI = true;
    features.EnableLevelMode = true;
    Load();
    UI().StartGame();
    EXPECT_TRUE(Refs().bestScoreCenterObject->IsActiveSelf());
    EXPECT_FALSE(Refs().bestScoreSideObject->IsActiveSelf());
    EXPECT_FALSE(Refs().scoreText->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(Refs().scoreBigText->GetGameObject().IsActiveSelf());
    StepFrames(20);
    EXPECT_TRUE(Refs().levelBasedUIObject->IsActiveSelf());
}

TEST_F(UIManagerTest, ScoreAndLevelTexts) {
    features.EnableLevelMode = true;
    Load();
    EXPECT_TRUE(Refs().homeLevelText->GetGameObject().IsActiveSelf());
    // One call feeds both score texts, whichever of them is visible, and a negative score keeps
    // its sign.
    UI().SetScore(-7);
    EXPECT_EQ(Refs().scoreText->GetText(), "-7");
    EXPECT_EQ(Refs().scoreBigText->GetText(), "-7");
    UI().SetBestScore(57);
    EXPECT_EQ(Refs().bestScoreTextGame->GetText(), "57");
    EXPECT_EQ(Refs().bestScoreCenterText->GetText(), "57");

    StepFrames(20);  // the round's own level-bar animations are over
    // The bar needs a visible fill to drain from. Setting the level empties it over about a
    // quarter of a second: it is between 0.8 and 0 after 5 frames and empty after 16.
    Refs().levelBasedImage->SetFillAmount(0.8f);
    UI().SetLevelText(3);
    EXPECT_EQ(Refs().homeLevelText->GetText(), "关卡 3");
    EXPECT_EQ(Refs().levelBasedText->GetText(), "3");
    EXPECT_EQ(Refs().levelBasedNextText->GetText(), "4");
    StepFrames(5);
    float partway = Refs().levelBasedImage->GetFillAmount();
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 0.8f);
    StepFrames(11);
    EXPECT_FLOAT_EQ(Refs().levelBasedImage->GetFillAmount(), 0.0f);

    UI().SetNextSkinProgression(0.25f);
    EXPECT_FLOAT_EQ(Refs().nextSkinImage->GetFillAmount(), 0.25f);
}

TEST_F(UIManagerTest, SettingsCaptionsKeepTheirSceneTextsUntilThePanelFirstOpens) {
    Load();
    std::string sound = Refs().soundStateText->GetText();
    std::string vibration = Refs().vibrationStateText->GetText();
    // The scene's own captions must differ from the live ones, otherwise the comparisons after
    // opening would hold even if nothing had been refreshed.
    EXPECT_NE(sound, "SOUNDS ON");
    EXPECT_NE(vibration, "震动 开");
    UI().CALLBACK_BUTTON_ToggleSettings();
    EXPECT_TRUE(Refs().settingsObject->IsActiveSelf());
    EXPECT_EQ(Refs().soundStateText->GetText(), "SOUNDS ON");
    EXPECT_EQ(Refs().vibrationStateText->GetText(), "震动 开");
    UI().CALLBACK_BUTTON_ToggleSettings();
    EXPECT_FALSE(Refs().settingsObject->IsActiveSelf());
}

TEST_F(UIManagerTest, TogglingASwitchStoresItAndItsCaptionFollows) {
    Load();
    // Reads the saved string afresh on each call. The caption is checked right after the toggle,
    // the saved string only once a frame has run.
    auto stored = [this] { return Prefs().GetString(PlayerStorage::kKey); };
    UI().CALLBACK_BUTTON_ToggleSound();
    EXPECT_EQ(Refs().soundStateText->GetText(), "SOUNDS OFF");
    StepFrames(1);
    EXPECT_NE(stored().find("\"IsSoundEnabled\":false"), std::string::npos) << stored();
    UI().CALLBACK_BUTTON_ToggleSound();
    EXPECT_EQ(Refs().soundStateText->GetText(), "SOUNDS ON");
    StepFrames(1);
    EXPECT_NE(stored().find("\"IsSoundEnabled\":true"), std::string::npos) << stored();

    UI().CALLBACK_BUTTON_ToggleVibration();
    EXPECT_EQ(Refs().vibrationStateText->GetText(), "震动 关");
    EXPECT_FALSE(PlayerData::Instance().Storage().IsVibrationEnabled);
    StepFrames(1);
    EXPECT_NE(stored().find("\"IsVibrationEnabled\":false"), std::string::npos) << stored();
}

TEST_F(UIManagerTest, ASecondFlashRestartsTheFadeWithoutTheFirstOnesEnd) {
    Load();
    engine::Image& flash = *Refs().flashImage;
    EXPECT_FALSE(flash.GetGameObject().IsActiveSelf());
    // Red is passed on purpose: the flash ignores the colour it is given.
    UI().Flash(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(flash.GetGameObject().IsActiveSelf());
    EXPECT_EQ(flash.GetColor(), engine::Color(1.0f, 1.0f, 1.0f, 0.75f)) << "always white";
    StepFrames(40);
    EXPECT_LT(flash.GetColor().a, 0.75f);
    UI().Flash(engine::Color::White());
    EXPECT_FLOAT_EQ(flash.GetColor().a, 0.75f);
    // By now 70 frames have passed since the first flash, beyond its 60-frame fade, but only 30
    // since the second. An end action left over from the first would have hidden the image here.
    // Another 31 frames take the second fade past its own end.
    StepFrames(30);
    EXPECT_TRUE(flash.GetGameObject().IsActiveSelf()) << "the first fade's end does not hide it";
    EXPECT_GT(flash.GetColor().a, 0.0f);
    StepFrames(31);
    EXPECT_FALSE(flash.GetGameObject().IsActiveSelf());
}

TEST_F(UIManagerTest, InTheAlternateUIASecondFlashStopsTheShakeAndOnlyTheNewOneResetsIt) {
    features.EnableAlternateUI = true;
    Load();
    engine::Transform& container = Refs().cameraContainer->GetTransform();
    UI().Flash(engine::Color::White());
    EXPECT_FLOAT_EQ(Refs().flashImage->GetColor().a, 0.5f);
    // Seven frames put the shake in mid-swing, so the container is away from its origin when the
    // second flash arrives.
    StepFrames(7);
    engine::Vec3 shaken = container.GetLocalPosition();
    ASSERT_NE(shaken, engine::Vec3()) << "the container is shaking";
    UI().Flash(engine::Color::White());
    EXPECT_EQ(container.GetLocalPosition(), shaken) << "stopped where it was, not reset";
    // The second flash's 60 frames have to run out before the container returns to zero. If no end
    // action reset it, the camera would stay at the offset where the first shake stopped.
    StepFrames(61);
    EXPECT_EQ(container.GetLocalPosition(), engine::Vec3());
}

TEST_F(UIManagerTest, RestartStopsTweensWithoutTheirEndAndReloadsIntoARound) {
    Load();
    int loads = Scene().GetLoadCount();
    UI().ShowBounce({0.0f, 0.0f, 0.0f}, engine::Color::White(), engine::Color::Black());
    UI().Flash(engine::Color::White());
    StepFrames(10);
    // This copy belongs to the scene that is about to be replaced, so the pointer is used only
    // before the next frame brings the reload.
    engine::GameObject* copy = Named("BounceText(Clone)").at(0);
    UI().CALLBACK_BUTTON_RestartGame();
    EXPECT_TRUE(GameManager::restart);
    // Stopping a tween and completing it differ in their end actions: completion would have
    // destroyed the text and hidden the flash already.
    EXPECT_FALSE(copy->IsPendingDestroy()) << "its rise did not complete";
    EXPECT_TRUE(Refs().flashImage->GetGameObject().IsActiveSelf()) << "the fade did not complete";
    StepFrames(1);
    EXPECT_EQ(Scene().GetLoadCount(), loads + 1);
    EXPECT_TRUE(Named("BounceText(Clone)").empty()) << "the reload removes it";
    EXPECT_FALSE(Refs().flashImage->GetGameObject().IsActiveSelf());
}

TEST_F(UIManagerTest, HomeReloadsToTheHomeScreen) {
    // The flag is static and outlives a scene load. It starts as true so that the Home callback
    // has something to clear.
    GameManager::restart = true;
    Load();
    int loads = Scene().GetLoadCount();
    UI().CALLBACK_BUTTON_Home();
    EXPECT_FALSE(GameManager::restart);
    StepFrames(1);
    EXPECT_EQ(Scene().GetLoadCount(), loads + 1);
}

TEST_F(UIManagerTest, LeaderboardScoreIsReadWhenTheControllerIsCreated) {
    // The value has to be in the preferences before loading, because the controller takes its copy
    // when it is created.
    Prefs().SetInt("LEADERBOARD_SCORE", 30);
    Load();
    EXPECT_EQ(UI()._leaderboardScore, 30);
}

}  // namespace
