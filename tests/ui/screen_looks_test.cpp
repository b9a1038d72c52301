/*
 * Loads the game's scenes without a window and measures what a player would see: the contrast of
 * texts, the fit of walls, banners and panels, and the order of draw commands. The contrast tests
 * rebuild the colour behind a text from World() and the images walked before it, then apply the
 * luminance formula. The shape tests run the same scene at several screen sizes, set before
 * loading or changed under a live scene. Feature flags, the chosen skin and the screen size are
 * shared fixture state written before Load(), so the usual order is SetUp(), settings, Load(), UI
 * calls, StepFrames(), checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "game/ball_manager.h"
#include "game/ball_parameters.h"
#include "leaderboard/leaderboard_assets.h"
#include "screens/screens_fixture.h"
#include "screens/skin_ui_item.h"
#include "screens/skin_unlock_description.h"
#include "screens/skin_unlock_notification.h"
#include "ui/color_utils.h"
#include "ui/text_thick.h"
#include "ui/ui_builder.h"

namespace {

using engine::Color;

// WCAG 2 relative luminance and contrast ratio of opaque colours.
double Linear(float channel) {
    // Near black the curve is a straight line, above it a power. A channel of 0.5 takes the power
    // branch and gives about 0.214.
    double c = channel;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0. Alpha plays no part here, which is why
// callers blend translucent colours with Over() first.
double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// The lighter colour goes on top of the fraction, so the order of the arguments does not matter
// and the result is at least 1. White and black give 1.05 / 0.05 = 21, two equal colours give 1.
double Contrast(Color a, Color b) {
    double la = Luminance(a);
    double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// `top` blended over the opaque `bottom`.
Color Over(Color top, Color bottom) {
    // The top colour's own alpha is the blend weight: white at alpha 0.25 over black becomes a
    // grey of 0.25.
    Color blended = Color::Lerp(bottom, top, top.a);
    // The alpha goes back to 1 so that the result can serve as the opaque bottom of the next
    // layer.
    return blended.WithAlpha(1.0f);
}

/// Four shadows offset diagonally: the outline the UI builder gives texts over the world.
const engine::Shadow* Outline(const engine::GameObject& object) {
    std::vector<engine::Shadow*> shadows;
    object.GetComponents(shadows);
    int diagonal = 0;
    for (const engine::Shadow* shadow : shadows) {
        // An offset such as (1, -1) counts as a corner of an outline. A plain drop shadow at (0,
        // -2) does not, nor does a disabled one.
        engine::Vec2 d = shadow->GetEffectDistance();
        if (shadow->IsEnabled() && d.x != 0.0f && std::fabs(d.x) == std::fabs(d.y)) ++diagonal;
    }
    // With fewer than four corners the caller gets null and measures the text against the bare
    // background. Otherwise the first shadow of the object stands for the whole outline, and its
    // effect colour is the one compared.
    return diagonal >= 4 ? shadows.front() : nullptr;
}

/// The game's screens in every skin, without a window: what each player-facing text is drawn
/// over, from the colours the scene really uses.
class ScreenLooksTest : public ScreensTest {
public:
    // The screens of the table drive the scene through these.
    using ScreensTest::Game;
    using ScreensTest::Refs;
    using ScreensTest::StepFrames;
    using ScreensTest::UI;

protected:
    /// The colours a text over the world may have behind it: the play area, the play area
    /// under its glow, the side walls.
    std::vector<Color> World(const BallParameters& skin) {
        // The glow is translucent and is blended over the inner wall, while the walls themselves
        // are taken as opaque. Keep the outer wall last: the test of the big score drops it with
        // pop_back().
        Color inner = skin.innerWallColor.WithAlpha(1.0f);
        return {inner, Over(skin.innerGlowColor, inner), skin.outerWallColor.WithAlpha(1.0f)};
    }

    /// Every readable text now on screen that reaches less than 3:1 against what is drawn
    /// behind its middle (the world, then every image before it in drawing order), one line
    /// each.
    std::string Unreadable(const BallParameters& skin, const std::string& screen) {
        // A TextThick writes the same string to two more labels, its thickness and its shadow.
        // They lie behind the main label as decoration, so they are collected here and left out of
        // the measurement.
        std::set<const engine::Text*> copies;
        for (TextThick* thick : Scene().FindObjectsOfType<TextThick>()) {
            copies.insert(thick->references.textThickness.Get());
            copies.insert(thick->references.textShadow.Get());
        }
        struct Drawn {
            engine::Vec2 low;
            engine::Vec2 high;
            Color color;
        };
        // Grows while the canvases are walked and is kept from one canvas to the next. A text is
        // therefore compared only with images already passed, which lie behind it; images that
        // come later are not in the list yet.
        std::vector<Drawn> drawn;
        std::ostringstream out;
        const engine::Screen& pixels = engine_->GetScreen();
        for (engine::Canvas* canvas : engine::CollectSortingCanvases(Scene())) {
            engine::Affine2 toScreen = canvas->GetCanvasToScreen(pixels);
            engine::WalkCanvas(*canvas, pixels, [&](const engine::CanvasElement& element) {
                engine::GameObject& object = *element.object;
                const engine::Rect& r = element.rect;
                // Applied right to left: from the element's own space to its canvas, then to
                // screen pixels. Boxes from different canvases can only be compared in pixels.
                engine::Affine2 toPixels = toScreen * element.localToCanvas;
                if (auto* image = object.GetComponent<engine::Image>()) {
                    // The image is as strong as its own alpha times that of its groups: 0.8 inside
                    // a group at 0.5 is blended at 0.4.
                    float alpha = image->GetColor().a * element.groups.alpha;
                    // A partly filled image paints only some of its rectangle. Recording the full
                    // box would put its colour behind texts where nothing is drawn.
                    bool partly = image->GetType() == engine::ImageType::Filled &&
                                  image->GetFillAmount() < 0.999f;
                    if (image->IsEnabled() && alpha > 0.0f && !partly) {
                        // Two opposite corners are enough for the box, but the transform may swap
                        // them, so the low and high ends are sorted out below. The hit test relies
                        // on low being no greater than high.
                        engine::Vec2 a = toPixels.Apply({r.x, r.y});
                        engine::Vec2 b = toPixels.Apply({r.x + r.width, r.y + r.height});
                        drawn.push_back({{std::min(a.x, b.x), std::min(a.y, b.y)},
                                         {std::max(a.x, b.x), std::max(a.y, b.y)},
                                         image->GetColor().WithAlpha(alpha)});
                    }
                }
                auto* text = object.GetComponent<engine::Text>();
                // The publisher's banner stand-in ("AD") belongs to the services.
                if (!text || !text->IsEnabled() || copies.contains(text) ||
                    object.GetName() == "BannerLabel" || text->GetText().empty() ||
                    text->GetColor().a * element.groups.alpha < 0.05f) {
                    return;
                }
                // One point stands for the whole text: an image counts as background only if its
                // box contains the middle of the text's rectangle.
                engine::Vec2 middle = toPixels.Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
                const engine::Shadow* outline = Outline(object);
                // The background is a copy, so the stack of images is blended afresh on each world
                // colour. The images are applied in drawing order, and an opaque one hides
                // whatever was below it.
                for (Color background : World(skin)) {
                    for (const Drawn& d : drawn) {
                        if (middle.x >= d.low.x && middle.x <= d.high.x && middle.y >= d.low.y &&
                            middle.y <= d.high.y) {
                            background = Over(d.color, background);
                        }
                    }
                    // Around an outlined text the eye compares the letters with the outline. At
                    // full alpha the outline's colour replaces the background altogether, so such
                    // a text gets the same ratio over every world colour.
                    Color edge = outline
                                     ? Over(outline->GetEffectColor().WithAlpha(1.0f), background)
                                     : background;
                    // The ink may be translucent and is blended over its surroundings before
                    // comparing. White ink at alpha 0.5 on black is measured as mid grey, not as
                    // white.
                    double ratio = Contrast(Over(text->GetColor(), edge), edge);
                    if (ratio < 3.0) {
                        out << "skin " << skin.id << ", " << screen << ": \"" << text->GetText()
                            << "\" (" << object.GetName() << ") " << ratio << ":1\n";
                        // The first world colour that fails is reported and the others are
                        // skipped, which keeps the report at one line per text.
                        break;
                    }
                }
            });
        }
        return out.str();
    }
};

// Runs the full product of skins and screens, loading the scene anew for each pair. Failures are
// gathered into one string and compared with the empty string at the end, so a single run names
// every unreadable text instead of stopping at the first.
TEST_F(ScreenLooksTest, EveryTextOfTheHomePlayingAndEndScreensReachesThreeToOneInEverySkin) {
    // One row of the table. The features callback runs before Load(), because it decides what the
    // scene is loaded with; the show callback runs after it and drives the loaded scene to the
    // screen in question.
    struct Screen {
        const char* name;
        std::function<void(FeatureSettings&)> features;
        std::function<void(ScreenLooksTest&, const BallParameters&)> show;
    };
    const std::vector<Screen> screens = {
        {"home", [](FeatureSettings& f) { f.EnableLevelMode = true; },
         [](ScreenLooksTest&, const BallParameters&) {}},
        {"playing", [](FeatureSettings& f) { f.EnableLevelMode = true; },
         [](ScreenLooksTest& t, const BallParameters& skin) {
             t.UI().StartGame();
             t.StepFrames(30);
             t.UI().SetScore(27);
             t.UI().ShowBounce({-2.0f, -2.0f, 0.0f}, skin.bounceTextColor,
                               skin.bounceTextShadowColor);
             t.UI().ShowPerfect({1.0f, -3.0f, 0.0f}, 3, skin.perfectTextColor,
                                skin.perfectTextShadowColor);
             t.UI().ShowUnlocked({0.0f, -5.0f, 0.0f}, skin.bounceTextColor,
                                 skin.bounceTextShadowColor);
         }},
        {"revive offer", [](FeatureSettings& f) { f.EnableAlternateRVPlacement = true; },
         [](ScreenLooksTest& t, const BallParameters&) {
             t.UI().StartGame();
             // Written straight to the field, so the screen has a two-digit score to show without
             // a round being played.
             t.Game().score = 12;
             t.UI().ShowExtraLife();
         }},
        {"game over", [](FeatureSettings&) {},
         [](ScreenLooksTest& t, const BallParameters&) {
             t.UI().StartGame();
             t.Game().score = 12;
             // Switched on by hand before the game ends, so that the button's label is among the
             // texts measured.
             t.Refs().altExtraLifeButton->SetActive(true);
             t.UI().GameOver();
         }},
        {"leaderboard", [](FeatureSettings& f) { f.EnableLeaderboard = true; },
         [](ScreenLooksTest& t, const BallParameters&) {
             t.UI().StartGame();
             t.Game().score = 40;
             t.UI().GameOver();
         }},
        {"level success", [](FeatureSettings& f) { f.EnableLevelMode = true; },
         [](ScreenLooksTest& t, const BallParameters&) {
             t.UI().StartGame();
             t.UI().LevelSuccess(3);
         }},
    };
    LeaderboardAssets::Load(HOOPDROP_ASSETS_DIR);
    // The ids are copied as strings from a first load. Pointers to the parameters would tie the
    // loops below to that load's BallManager, while each pass loads again and looks its skin up by
    // id.
    std::vector<std::string> ids;
    {
        Load();
        for (const BallParameters* skin : BallManager::Instance()->ballParameters)
            ids.push_back(skin->id);
    }
    std::string failures;
    for (const std::string& id : ids) {
        for (const Screen& screen : screens) {
            SetUp();
            // Back to the defaults before the row switches on its own flags; otherwise a flag such
            // as EnableLeaderboard could carry over into the next screen.
            features = FeatureSettings();
            screen.features(features);
            // The skin has to be stored before Load(), so that the scene comes up wearing it and
            // the colours passed to Unreadable() are those on screen.
            Prefs().SetString("Skin", id);
            Load();
            const BallParameters& skin = *BallManager::Instance()->GetBallWithId(id);
            screen.show(*this, skin);
            // Gives the screen time to appear. Texts and images still faded out would be skipped
            // by the alpha tests in Unreadable().
            StepFrames(40);
            failures += Unreadable(skin, screen.name);
        }
        // The world's title, on the home screen.
        for (engine::TextMesh* title : Scene().FindObjectsOfType<engine::TextMesh>(true)) {
            // Runs once per skin, on the scene left by the last row of the table. The title is a
            // world text that the canvas walk does not meet, so its ink is compared with its own
            // outline here.
            if (title->GetGameObject().GetName() != "Title") continue;
            EXPECT_GT(title->GetOutlineWidth(), 0.0f);
            EXPECT_GE(Contrast(title->GetColor(), title->GetOutlineColor()), 3.0) << id;
        }
    }
    EXPECT_EQ(failures, "");
}

// The big score is a TextMesh in the world, not a canvas text, so Unreadable() does not cover it.
// It has to satisfy two opposing demands: faint enough to stay in the background, yet at 3:1 once
// its translucent ink is blended over what lies behind.
TEST_F(ScreenLooksTest, TheAlternateUIsFaintWorldScoreReachesThreeToOneInEverySkin) {
    std::vector<std::string> ids;
    {
        Load();
        for (const BallParameters* skin : BallManager::Instance()->ballParameters)
            ids.push_back(skin->id);
    }
    for (const std::string& id : ids) {
        SetUp();
        features = FeatureSettings();
        features.EnableAlternateUI = true;
        Prefs().SetString("Skin", id);
        Load();
        const BallParameters& skin = *BallManager::Instance()->GetBallWithId(id);
        UI().StartGame();
        UI().SetScore(27);
        StepFrames(40);
        engine::TextMesh* score = Refs().scoreBigText.Get();
        ASSERT_NE(score, nullptr);
        ASSERT_TRUE(score->GetGameObject().IsActiveInHierarchy());
        Color ink = score->GetColor();
        // A background element: faint, behind the course.
        EXPECT_LT(ink.a, 0.9f) << id;
        EXPECT_LT(score->GetSortingOrder(), 0) << id;
        // Centred at the top of the view: over the play area and its glow.
        std::vector<Color> behind = World(skin);
        // Drops the side wall, the last entry of World(), since the score does not stand over it.
        behind.pop_back();
        for (Color background : behind) {
            EXPECT_GE(Contrast(Over(ink, background), background), 3.0)
                << "skin " << id << ", big score over " << ColorUtils::ColorToHex(background);
        }
    }
}

}  // namespace

namespace {

// Adds loading at a chosen screen size and a check of the side walls against the camera's view. It
// inherits the contrast helpers and the access to the scene from the class above.
class ScreenShapesTest : public ScreenLooksTest {
protected:
    // The size is written before Load() so that the scene is set up for this shape from the start.
    // The two frames let per-frame layout code run before a test measures.
    void LoadAt(int width, int height) {
        engine_->GetScreen().width = width;
        engine_->GetScreen().height = height;
        Load();
        StepFrames(2);
    }
    engine::Camera& Camera() { return *Refs().mainCamera; }
    /// Each side wall shows a sensible share of the view, and its colour reaches the view's edge.
    void ExpectWallsFitTheView(const char* shape) {
        // Distances are taken from the camera's middle, so one rule serves both walls. The nearest
        // corner is the wall's inner edge and the farthest its outer edge.
        float half = HalfViewWidth();
        float middle = Camera().GetTransform().GetPosition().x;
        for (engine::SpriteRenderer* wall :
             {Game().references.outerWallLeft.Get(), Game().references.outerWallRight.Get()}) {
            engine::Vec2 c[4];
            wall->GetWorldCorners(c);
            float inner = 1e9f;
            float outer = 0.0f;
            for (const engine::Vec2& p : c) {
                inner = std::min(inner, std::fabs(p.x - middle));
                outer = std::max(outer, std::fabs(p.x - middle));
            }
            // The visible strip runs from the inner edge to the edge of the view. With an
            // orthographic size of 10 at 1080 by 1920 the half width is 5.625, so the inner edge
            // must lie between about 2.81 and 4.84 units from the middle to give 25 to 7 percent.
            float visible = (half - inner) / (2.0f * half);
            EXPECT_GE(visible, 0.07f) << shape << ": share of the view's width per wall";
            EXPECT_LE(visible, 0.25f) << shape;
            EXPECT_GE(outer, half) << shape << ": the wall's colour reaches the view's edge";
        }
    }
    float HalfViewWidth() {
        const engine::Screen& s = engine_->GetScreen();
        // The orthographic size is half the view's height, so multiplying by width over height
        // gives half its width.
        return Camera().GetOrthographicSize() * static_cast<float>(s.width) /
               static_cast<float>(s.height);
    }
};

struct ShapeCase {
    const char* name;
    int width;
    int height;
};

// Ordered from the narrowest to the widest. 443 by 960 is 9:19.5 rounded to whole pixels.
constexpr ShapeCase kShapes[] = {
    {"9:21", 900, 2100}, {"9:19.5", 443, 960}, {"9:16", 1080, 1920}, {"3:4", 1536, 2048}};

TEST_F(ScreenShapesTest, TheWallsShowASensibleWidthAndTheirColourFillsBeyondThePlayArea) {
    for (const ShapeCase& shape : kShapes) {
        SetUp();
        LoadAt(shape.width, shape.height);
        ExpectWallsFitTheView(shape.name);
    }
}

// Loads once and then only changes the screen's size, so the walls have to follow from the
// per-frame update alone. A single frame must be enough, both for narrower and for wider shapes.
TEST_F(ScreenShapesTest, TurningTheScreenMidRoundRefitsTheWallsToTheNewShape) {
    // A page on a phone changes shape under a running round; nothing reloads the scene.
    LoadAt(1080, 1920);
    UI().StartGame();
    Game().hasGameStarted = true;
    Game().RepositionCamera(Game().references.startHoopPosition->GetTransform().GetPosition().y);
    StepFrames(30);
    for (const ShapeCase& shape : kShapes) {
        engine_->GetScreen().width = shape.width;
        engine_->GetScreen().height = shape.height;
        StepFrames(1);
        ExpectWallsFitTheView(shape.name);
    }
}

TEST_F(ScreenShapesTest, AWindowResizedToATallerShapeRefitsTheCamera) {
    LoadAt(1080, 1920);
    EXPECT_FLOAT_EQ(Camera().GetOrthographicSize(), 10.0f);
    engine_->GetScreen().width = 443;
    engine_->GetScreen().height = 960;
    StepFrames(1);
    EXPECT_FLOAT_EQ(Camera().GetOrthographicSize(), 12.0f);
    engine_->GetScreen().width = 1080;
    engine_->GetScreen().height = 1920;
    StepFrames(1);
    EXPECT_FLOAT_EQ(Camera().GetOrthographicSize(), 10.0f);
}

TEST_F(ScreenShapesTest, TheUnlockBannerStaysAboveTheAnchorTheBallHangsFromAfterAPass) {
    features.EnableAchievements = true;
    for (const ShapeCase& shape : kShapes) {
        SetUp();
        features.EnableAchievements = true;
        LoadAt(shape.width, shape.height);
        UI().StartGame();
        Game().hasGameStarted = true;
        // A pass at the first hoop: the next anchor sits at its centre, the camera follows.
        float hoopY = Game().references.startHoopPosition->GetTransform().GetPosition().y;
        Game().RepositionCamera(hoopY);
        UI().ShowUnlockSkinNotification(*BallManager::Instance()->GetBallWithId("7"));
        StepFrames(60);
        // Taken after the frames have run, because the camera is still moving towards the hoop
        // when the banner is requested.
        engine::Vec3 anchor = Camera().WorldToScreenPoint({0.0f, hoopY, 0.0f});
        engine::RectTransform& banner = *Refs().skinUnlockNotification->references.rectTransform;
        engine::Vec2 corners[4];
        banner.GetCanvasCorners(corners);
        engine::Canvas* canvas = banner.GetRootCanvas();
        // Corner 0 is the lower left one. It is brought from canvas units to pixels, the space of
        // the anchor, where y grows upwards.
        engine::Vec2 bottom = canvas->GetCanvasToScreen(engine_->GetScreen()).Apply(corners[0]);
        // Half a world unit in pixels. At 1080 by 1920 with an orthographic size of 10 that is 0.5
        // * 1920 / 20 = 48.
        float ballRadius = 0.5f * static_cast<float>(engine_->GetScreen().height) /
                           (2.0f * Camera().GetOrthographicSize());
        EXPECT_GT(bottom.y, anchor.y + ballRadius)
            << shape.name << ": banner bottom above the anchor";
    }
}

// The text starts at a fixed world position and would rise on screen as the camera goes down. The
// test follows it frame by frame, since a check at the end could miss a moment when it crosses the
// top bar.
TEST_F(ScreenShapesTest, AFloatingTextIsHeldBelowTheScoreWhileTheCameraMovesOn) {
    LoadAt(1080, 1920);
    UI().StartGame();
    StepFrames(30);
    const BallParameters& skin = *BallManager::Instance()->GetBallWithId("default");
    // Shown high in the view, then the camera goes down six units as after a pass.
    UI().ShowPerfect({0.0f, 5.0f, 0.0f}, 2, skin.perfectTextColor, skin.perfectTextShadowColor);
    Game().RepositionCamera(0.0f);
    engine::Vec2 bar[4];
    Refs().gameTopUI->GetCanvasCorners(bar);
    int seen = 0;
    for (int frame = 0; frame < 50; ++frame) {
        StepFrames(1);
        for (engine::GameObject* text : Named("PerfectText(Clone)")) {
            ++seen;
            engine::Vec2 c[4];
            text->GetComponent<engine::RectTransform>()->GetCanvasCorners(c);
            // Corner 2 is the text's upper right, corner 0 the bar's lower left. The 0.01 allows
            // for rounding when the text is held exactly at the bar's edge.
            ASSERT_LE(c[2].y, bar[0].y + 0.01f) << "frame " << frame << ": over the top bar";
        }
    }
    // Without this the test would pass if no text had appeared, as the inner loop would have
    // nothing to check.
    EXPECT_GT(seen, 40);
}

TEST_F(ScreenShapesTest, PanelsMeantToCoverAreOpaqueAndDrawnOverTheWorld) {
    // The panels over other screens: the skin screen, its description, the unlock pop-up, the
    // leaderboard over the end screens, the settings panel and the banner.
    LoadAt(1080, 1920);
    // Multiplies the image's alpha by that of every CanvasGroup from the object up to the root,
    // since one faded ancestor is enough to let the world show through.
    auto alpha = [](engine::GameObject& object) {
        float a = object.GetComponent<engine::Image>()->GetColor().a;
        for (engine::Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
            if (auto* group = t->GetGameObject().GetComponent<engine::CanvasGroup>()) {
                a *= group->GetAlpha();
            }
        }
        return a;
    };
    UI().CALLBACK_BUTTON_OpenSkins();
    UI().ShowUnlockSkinDescription(*BallManager::Instance()->GetBallWithId("5"));
    UI().ShowUnlockSkinPopUp(*BallManager::Instance()->GetBallWithId("2"));
    UI().CALLBACK_BUTTON_ToggleSettings();
    StepFrames(40);
    std::vector<engine::GameObject*> covering;
    for (const char* name : {"Panel", "Settings", "Backdrop", "SkinUnlockNotification"}) {
        for (engine::GameObject* panel : Named(name)) {
            // Other objects may share these names. Only those with an Image can cover something,
            // and the lambda above reads the Image without checking for null.
            if (panel->GetComponent<engine::Image>()) covering.push_back(panel);
        }
    }
    EXPECT_EQ(covering.size(), 4u) << "skin screen, description, pop-up, leaderboard";
    for (engine::GameObject* panel : covering) {
        EXPECT_FLOAT_EQ(alpha(*panel), 1.0f)
            << panel->GetName() << " under "
            << panel->GetTransform().GetParent()->GetGameObject().GetName();
    }
}

TEST_F(ScreenShapesTest, PickUpsCarryAPlayerThroughDozensOfRoundsOfDistinctSkins) {
    LoadAt(1080, 1920);
    std::vector<const BallParameters*> pickUps;
    for (const BallParameters* skin : BallManager::Instance()->ballParameters) {
        if (skin->id != "default" && !skin->IsUnlockableByAchievement()) pickUps.push_back(skin);
    }
    EXPECT_GE(pickUps.size(), 12u);
    // A set of the six wall channels drops duplicates, so it is as large as the list of pick-ups
    // only if no two skins share both wall colours.
    std::set<std::vector<float>> schemes;
    for (const BallParameters* skin : pickUps) {
        schemes.insert({skin->innerWallColor.r, skin->innerWallColor.g, skin->innerWallColor.b,
                        skin->outerWallColor.r, skin->outerWallColor.g, skin->outerWallColor.b});
        EXPECT_FALSE(skin->wallSprites.empty()) << skin->id << " has decorations";
    }
    EXPECT_EQ(schemes.size(), pickUps.size()) << "each its own colour scheme";
    // Every price paid in turn, from the default skin on; a good round makes about 30 points.
    int32_t total = 0;
    for (int32_t unlocked = 1; unlocked <= static_cast<int32_t>(pickUps.size()); ++unlocked)
        total += Game().GetPrice(unlocked);
    // At 30 points a round, 48 rounds mean that the prices must add up to at least 1440. The
    // division rounds down, so 1439 would fail.
    EXPECT_GE(total / 30, 48) << "rounds to unlock them all";
}

// Checks the order in the built draw list, where later commands cover earlier ones. The last
// command of the rope has to come before the first of the panel and of the label, so that no part
// of the rope is drawn over them.
TEST_F(ScreenShapesTest, TheWorldIsDrawnBeforeTheHomeScreenAndItsSettingsPanel) {
    LoadAt(450, 800);
    UI().CALLBACK_BUTTON_ToggleSettings();
    StepFrames(20);
    // The rope in a colour nothing else has, to find its strip in the draw list.
    const Color marker{0.1f, 0.9f, 0.3f, 1.0f};
    // Recoloured after the last frame and right before the list is built, so no update can paint
    // the rope back in between.
    for (engine::LineRenderer* rope : Scene().FindObjectsOfType<engine::LineRenderer>()) {
        rope->SetStartColor(marker);
        rope->SetEndColor(marker);
    }
    engine::DrawList list;
    engine::BuildDrawList(Scene(), engine_->GetScreen(), list);
    auto has = [&](const engine::DrawCommand& command, Color color) {
        if (command.type != engine::DrawCommandType::Geometry) return false;
        for (int i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
            const engine::DrawVertex& v = list.vertices[list.indices[i]];
            // Vertex colours are bytes, so the float colour is scaled to 255 and compared with
            // some slack. The marker's red of 0.1 is 25.5, which matches whether it was stored as
            // 25 or 26.
            if (v.a == 255 && std::abs(v.r - color.r * 255) < 2 &&
                std::abs(v.g - color.g * 255) < 2 && std::abs(v.b - color.b * 255) < 2) {
                return true;
            }
        }
        return false;
    };
    int lastRope = -1;
    int firstPanel = -1;
    int firstBest = -1;
    for (int i = 0; i < static_cast<int>(list.commands.size()); ++i) {
        const engine::DrawCommand& command = list.commands[i];
        if (has(command, marker)) lastRope = i;
        if (firstPanel < 0 && has(command, ui_build::kPanel)) firstPanel = i;
        if (firstBest < 0 && command.type == engine::DrawCommandType::Text &&
            list.texts[command.textIndex].runs.front().utf8 == "BEST") {
            firstBest = i;
        }
    }
    // An index still at -1 means that nothing was found. A missing rope would otherwise pass the
    // comparisons below, because -1 is less than any index.
    ASSERT_GE(lastRope, 0);
    ASSERT_GE(firstPanel, 0);
    ASSERT_GE(firstBest, 0);
    EXPECT_LT(lastRope, firstPanel) << "the rope under the settings panel";
    EXPECT_LT(lastRope, firstBest) << "the rope under BEST";
}

// Samples the score's scale at two moments: two frames after a point it must be clearly enlarged,
// thirty frames later exactly 1 again. Setting the score to 0 must not start the same animation.
TEST_F(ScreenShapesTest, EachPassBumpsTheScore) {
    LoadAt(1080, 1920);
    UI().StartGame();
    StepFrames(30);
    engine::Transform& score = Refs().scoreText->GetTransform();
    Game().AddScore(1, true, false);
    StepFrames(2);
    EXPECT_GT(score.GetLocalScale().x, 1.1f);
    StepFrames(30);
    EXPECT_FLOAT_EQ(score.GetLocalScale().x, 1.0f);
    UI().SetScore(0);
    StepFrames(2);
    EXPECT_FLOAT_EQ(score.GetLocalScale().x, 1.0f) << "a reset is no pass";
}

TEST_F(ScreenShapesTest, TheSkinScreenShowsEveryEntryAboveTheAdvertBanner) {
    features.EnableAchievements = true;
    LoadAt(1080, 1920);
    UI().CALLBACK_BUTTON_OpenSkins();
    StepFrames(40);
    // The banner strip is 150 pixels of a 1920-pixel screen: 62.5 units of the 800-unit layout.
    const float bannerTop = 62.5f;
    engine::Vec2 screen[4];
    Refs()
        .skinRectTransform->GetRootCanvas()
        ->GetComponent<engine::RectTransform>()
        ->GetCanvasCorners(screen);
    // Makes sure the loop below has entries to check; an empty list would pass unnoticed.
    ASSERT_GE(UI().skins.size(), 30u);
    for (const auto& item : UI().skins) {
        engine::Vec2 c[4];
        item->GetGameObject().GetComponent<engine::RectTransform>()->GetCanvasCorners(c);
        EXPECT_GE(c[0].y, screen[0].y + bannerTop) << item->id() << " above the banner";
        EXPECT_GE(c[0].x, screen[0].x) << item->id();
        EXPECT_LE(c[2].x, screen[2].x) << item->id();
    }
}

TEST_F(ScreenShapesTest, TheBallIsDrawnBetweenTheHoopsFarAndNearHalves) {
    LoadAt(450, 800);
    const BallParameters& skin = *BallManager::Instance()->GetBallWithId("default");
    engine::DrawList list;
    engine::BuildDrawList(Scene(), engine_->GetScreen(), list);
    // Finds the first command that draws with exactly this sprite, by comparing pointers, or gives
    // -1. The assertions below rule out -1 before the order is compared.
    auto first = [&](const engine::Sprite* sprite) {
        for (int i = 0; i < static_cast<int>(list.commands.size()); ++i) {
            if (list.commands[i].texture == sprite) return i;
        }
        return -1;
    };
    int back = first(skin.hoopBackSprite.get());
    int ball = first(skin.uiImage.get());
    int front = first(skin.hoopFrontSprite.get());
    ASSERT_GE(back, 0);
    ASSERT_GE(ball, 0);
    ASSERT_GE(front, 0);
    // The hoop is split into two sprites so that the ball can pass through it: the far half goes
    // under the ball, the near half over it.
    EXPECT_LT(back, ball);
    EXPECT_LT(ball, front);
}

}  // namespace
