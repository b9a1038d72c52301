/*
 * Draws each screen through the SDL platform, saves the last frame as a PNG and compares chosen
 * pixels with expected colours. Render does the whole trip: it sizes the screen, loads the scene,
 * runs the frames with the test's script called before each, then reads the picture back. Scripts
 * call the UI directly in frame 1 and often open the screen under test some frames later. Sample
 * points are in pixels of the picture, with y growing downwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/ball_manager.h"
#include "game/ball_parameters.h"
#include "platform/sdl/rgba_image.h"
#include "platform/sdl/sdl_platform.h"
#include "screens_fixture.h"

namespace {

// Each screen as a player sees it in a 450 x 800 window, with a few pixels of its layout
// checked. With HOOPDROP_SCREENS_DIR set, the pictures are kept there to be looked at.
class ScreensScreenshotTest : public ScreensTest {
protected:
    /// Loads the scene and draws `frames` frames, calling `script` before each with its number
    /// (1 for the first).
    platform::sdl::RgbaImage Render(const std::string& name, std::function<void(int)> script,
                                    int frames = 40, int width = 450, int height = 800) {
        // The process id keeps test processes running side by side out of each other's folder.
        auto folder = std::filesystem::temp_directory_path() /
                      ("hoopdrop-screens-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        // Set before Load(), so the scene is built and its first frame laid out at the size being
        // tested.
        engine_->GetScreen().width = width;
        engine_->GetScreen().height = height;
        Load();
        platform::sdl::SdlOptions options;
        options.width = width;
        options.height = height;
        options.frames = frames;
        options.screenshot = folder / (name + ".png");
        options.beforeFrame = script;
        EXPECT_EQ(platform::sdl::Run(*engine_, options), 0);
        // The picture is read into memory here, before the folder is removed.
        std::optional<platform::sdl::RgbaImage> image = platform::sdl::LoadPng(options.screenshot);
        // Copied under the test's picture name; a later run replaces the earlier picture.
        if (const char* keep = std::getenv("HOOPDROP_SCREENS_DIR")) {
            std::filesystem::copy_file(options.screenshot,
                                       std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        std::filesystem::remove_all(folder);
        EXPECT_TRUE(image);
        // A failed read is already reported above; the empty image just lets the function return.
        return image ? *image : platform::sdl::RgbaImage{};
    }

    // Works only once Load() has created the ball manager, which is why tests call it inside a
    // script or after Render. The id must be in the catalogue.
    const BallParameters& Skin(const std::string& id) {
        return *BallManager::Instance()->GetBallWithId(id);
    }
};

// Compares the channels separately and leaves alpha out. The default tolerance is 8 steps of 255,
// about 0.03.
void ExpectNear(const platform::sdl::RgbaImage& image, int x, int y, engine::Color expected,
                const char* what, float tolerance = 8.0f / 255.0f) {
    engine::Color c = image.At(x, y);
    EXPECT_NEAR(c.r, expected.r, tolerance) << what << ": red at " << x << "," << y;
    EXPECT_NEAR(c.g, expected.g, tolerance) << what << ": green at " << x << "," << y;
    EXPECT_NEAR(c.b, expected.b, tolerance) << what << ": blue at " << x << "," << y;
}

// Written out here instead of read from the skin, so a change to the shipped colours shows up as a
// failure.
constexpr engine::Color kDefaultBounce{1.0f, 0xD1 / 255.0f, 0x66 / 255.0f};
constexpr engine::Color kDefaultBounceShadow{0x7A / 255.0f, 0x4E / 255.0f, 0.0f};
constexpr engine::Color kGold{1.0f, 0.80f, 0.25f};
constexpr engine::Color kPanelLight{0.22f, 0.25f, 0.38f};

// Plain mean of the three channels, without weighting for the eye: pure green gives 0.33.
float Brightness(const platform::sdl::RgbaImage& image, int x, int y) {
    engine::Color c = image.At(x, y);
    return (c.r + c.g + c.b) / 3.0f;
}

// The right and bottom edges are excluded, so 150..300 by 90..190 covers 150 * 100 = 15000 pixels.
// An empty rectangle would divide by zero.
float MeanBrightness(const platform::sdl::RgbaImage& image, int x0, int y0, int x1, int y1) {
    float sum = 0.0f;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            sum += Brightness(image, x, y);
    }
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

TEST_F(ScreensScreenshotTest, Home) {
    auto image = Render("home", [this](int frame) {
        if (frame == 1) UI().ShowHomeUI();
    });
    EXPECT_GT(Brightness(image, 30, 52), 0.85f) << "skins button, top left";
    EXPECT_GT(Brightness(image, 376, 52), 0.85f) << "settings button, top right";
    // A dark pixel in the middle of the view shows that no bright panel covers it.
    EXPECT_LT(Brightness(image, 225, 600), 0.5f) << "the playfield shows through";
}

TEST_F(ScreensScreenshotTest, PlayingWithABurningChainAndFloatingTexts) {
    auto image = Render("playing", [this](int frame) {
        if (frame == 1) {
            UI().ShowHomeUI();
            UI().StartGame();
            UI().SetBestScore(57);
            for (int i = 0; i < 4; ++i)
                Game().AddScore(1, true, false);
            // 0.6 of the ring is 216 of 360 degrees: enough to reach the right side at x 426, but
            // not the left side at x 370.
            UI().SetNextSkinProgression(0.6f);
        }
        // Raised halfway through the 40 frames, so the texts are still floating in the final
        // picture.
        if (frame == 20) {
            UI().ShowPerfect({1.0f, -2.0f, 0.0f}, Game().ChainPerfect(),
                             Skin("default").perfectTextColor,
                             Skin("default").perfectTextShadowColor);
            UI().ShowBounce({-4.0f, -4.0f, 0.0f}, Skin("default").bounceTextColor,
                            Skin("default").bounceTextShadowColor);
        }
    });
    ExpectNear(image, 426, 52, Skin("default").perfectTextColor,
               "next-skin ring, filled on the right");
    EXPECT_LT(Brightness(image, 370, 52), 0.3f) << "and not yet on the left";
}

TEST_F(ScreensScreenshotTest, PlayingInTheAlternateUI) {
    features.EnableAlternateUI = true;
    // The feature has to be set before this call, which loads the scene.
    auto image = Render("playing_alternate", [this](int frame) {
        if (frame == 1) {
            UI().ShowHomeUI();
            UI().StartGame();
            UI().SetBestScore(57);
            UI().SetScore(23);
        }
    });
    // The big score is drawn faintly at the top of the view, where the normal score would be.
    EXPECT_GT(MeanBrightness(image, 150, 90, 300, 190),
              MeanBrightness(image, 150, 540, 300, 600) + 0.04f);
}

TEST_F(ScreensScreenshotTest, ReviveOfferRingCountsDown) {
    features.EnableAlternateRVPlacement = true;
    auto image = Render(
        "revive",
        [this](int frame) {
            if (frame == 1) {
                UI().StartGame();
                Game().score = 12;
                // The offer is opened directly, without GameOver(), so the state a real loss would
                // leave is set by hand.
                Game().HasUsedExtraLife = true;
            }
            if (frame == 30) UI().ShowExtraLife();
        },
        200);
    // About a third of the ten seconds is spent: darkened clockwise from the top.
    ExpectNear(image, 318, 340, engine::Color(0.4f, 0.4f, 0.4f), "the spent time", 0.05f);
    // Mirror of the point above about the centre at x 225: the darkening has passed the right side
    // but is far from the left.
    ExpectNear(image, 132, 340, engine::Color::White(), "the rope colour of the skin");
    // The offer has been up for about 170 frames, past the two seconds for which the decline is
    // held back.
    EXPECT_TRUE(Refs().extraLifeDeclineObject->IsActiveSelf());
}

TEST_F(ScreensScreenshotTest, GameOverInTheSkinsColours) {
    auto image = Render("gameover", [this](int frame) {
        if (frame == 1) {
            UI().StartGame();
            Game().score = 12;
        }
        if (frame == 30) {
            // UI().GameOver() is called without the round logic, so the script decides that a
            // revive is on offer.
            Refs().altExtraLifeButton->SetActive(true);
            UI().GameOver();
        }
    });
    ExpectNear(image, 325, 494, kDefaultBounce, "retry face");
    ExpectNear(image, 225, 540, kDefaultBounceShadow, "retry shadow");
    EXPECT_GT(image.At(225, 406).g, 0.6f) << "revive button";
}

TEST_F(ScreensScreenshotTest, LevelSuccess) {
    features.EnableLevelMode = true;
    auto image = Render("levelsuccess", [this](int frame) {
        if (frame == 1) {
            UI().SetLevelText(4);
            UI().StartGame();
        }
        // Calling the UI directly skips the 1.35 s wait that Game().LevelSuccess() puts before
        // this screen.
        if (frame == 30) UI().LevelSuccess(4);
    });
    ExpectNear(image, 325, 454, kDefaultBounce, "next face");
}

TEST_F(ScreensScreenshotTest, SkinScreenWithLockedAndUnlockedEntries) {
    features.EnableAchievements = true;
    // Stored before the scene is loaded. With default they form the unlocked group at the head of
    // the list: default, 3, 4.
    Prefs().SetInt("Skin_4", 1);
    Prefs().SetInt("Skin_3", 1);
    auto image = Render("skins", [this](int frame) {
        if (frame == 1) {
            UI().InitSkins(BallManager::Instance()->ballParameters);
            UI().SelectSkin("default");
            UI().ShowHomeUI();
            UI().CALLBACK_BUTTON_OpenSkins();
        }
    });
    ExpectNear(image, 48, 300, kGold, "the selected entry");
    // The neighbour one column to the right, which shows that the gold marks a single entry.
    ExpectNear(image, 122, 300, kPanelLight, "an entry not selected");
}

TEST_F(ScreensScreenshotTest, UnlockPopup) {
    features.EnableAchievements = true;
    auto image = Render("popup", [this](int frame) {
        if (frame == 1) {
            UI().ShowHomeUI();
            UI().ShowUnlockSkinPopUp(Skin("2"));
        }
    });
    // Sampled in the last of the 40 frames, when the pop-up opened in frame 1 has had time to
    // settle.
    ExpectNear(image, 290, 556, kGold, "the OK control");
}

TEST_F(ScreensScreenshotTest, SkinDescriptionOverTheSkinScreen) {
    features.EnableAchievements = true;
    Prefs().SetInt("Perfect", 0);
    auto image = Render("description", [this](int frame) {
        if (frame == 1) {
            UI().InitSkins(BallManager::Instance()->ballParameters);
            UI().ShowHomeUI();
            UI().CALLBACK_BUTTON_OpenSkins();
        }
        // Opened over a skin screen that is already showing. Its control is expected at the same
        // point as that of the unlock pop-up.
        if (frame == 20) UI().ShowUnlockSkinDescription(Skin("5"));
    });
    ExpectNear(image, 290, 556, kGold, "the OK control");
}

TEST_F(ScreensScreenshotTest, UnlockBannerDuringARound) {
    features.EnableAchievements = true;
    auto image = Render("banner", [this](int frame) {
        if (frame == 1) {
            UI().StartGame();
            // StartGame() is called on the UI alone here, so the round is marked as started by
            // hand.
            Game().hasGameStarted = true;
            UI().ShowUnlockSkinNotification(Skin("7"));
        }
    });
    // The tolerance is a little wider than the default of about 0.03.
    ExpectNear(image, 400, 60, engine::Color(0.12f, 0.14f, 0.24f), "the banner, at the top", 0.04f);
}

TEST_F(ScreensScreenshotTest, GameOverOnATallPhone) {
    // 1080 x 2340 at half size: the layout keeps its width and gains height.
    auto image = Render(
        "gameover_tall",
        [this](int frame) {
            if (frame == 1) {
                UI().StartGame();
                Game().score = 12;
            }
            if (frame == 30) UI().GameOver();
        },
        40, 540, 1170);
    EXPECT_FLOAT_EQ(Refs().mainCamera->GetOrthographicSize(), 12.0f);
    // No revive is offered, so the retry sits right under the best score.
    ExpectNear(image, 390, 566, kDefaultBounce, "retry face");
}

TEST_F(ScreensScreenshotTest, SkinScreenOnATablet) {
    // 3:4: the layout keeps its height and is centred in the extra width.
    auto image = Render(
        "skins_tablet",
        [this](int frame) {
            // The list is not built here: Load() has already done it and marked the default skin.
            if (frame == 1) UI().CALLBACK_BUTTON_OpenSkins();
        },
        40, 600, 800);
    // The height of 800 keeps the scale at 1 and leaves 600 - 450 = 150 extra pixels, 75 on each
    // side: the entry at x 48 moves to 123.
    ExpectNear(image, 123, 300, kGold, "the selected entry");
}

}  // namespace
