#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "game/ball_manager.h"
#include "game/ball_parameters.h"
#include "meta/skin_unlock_description.h"
#include "meta/skin_unlock_notification.h"
#include "screens_fixture.h"
#include "ui/text_thick.h"

namespace {

using engine::Color;

// WCAG 2 relative luminance and contrast ratio of opaque colours.
double Linear(float channel) {
    double c = channel;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(Color a, Color b) {
    double la = Luminance(a);
    double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// `top` blended over the opaque `bottom`.
Color Over(Color top, Color bottom) {
    Color blended = Color::Lerp(bottom, top, top.a);
    return blended.WithAlpha(1.0f);
}

/// Four shadows offset diagonally: the outline the UI builder gives texts over the world.
const engine::Shadow* Outline(const engine::GameObject& object) {
    std::vector<engine::Shadow*> shadows;
    object.GetComponents(shadows);
    int diagonal = 0;
    for (const engine::Shadow* shadow : shadows) {
        engine::Vec2 d = shadow->GetEffectDistance();
        if (shadow->IsEnabled() && d.x != 0.0f && std::fabs(d.x) == std::fabs(d.y)) ++diagonal;
    }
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
        Color inner = skin.innerWallColor.WithAlpha(1.0f);
        return {inner, Over(skin.innerGlowColor, inner), skin.outerWallColor.WithAlpha(1.0f)};
    }

    /// The images of the text's ancestors blended over each world colour, nearest last.
    std::vector<Color> Behind(const engine::Text& text, const BallParameters& skin) {
        std::vector<const engine::Image*> images;
        for (engine::Transform* t = text.GetTransform().GetParent(); t; t = t->GetParent()) {
            const engine::Image* image = t->GetGameObject().GetComponent<engine::Image>();
            if (image && image->IsEnabled() && image->GetColor().a > 0.0f) images.push_back(image);
        }
        std::vector<Color> behind = World(skin);
        for (auto it = images.rbegin(); it != images.rend(); ++it) {
            for (Color& c : behind)
                c = Over((*it)->GetColor(), c);
        }
        return behind;
    }

    /// Every readable text now on screen that reaches less than 3:1 against what is behind it,
    /// one line each.
    std::string Unreadable(const BallParameters& skin, const std::string& screen) {
        std::set<const engine::Text*> copies;
        for (TextThick* thick : Scene().FindObjectsOfType<TextThick>()) {
            copies.insert(thick->references.textThickness.Get());
            copies.insert(thick->references.textShadow.Get());
        }
        std::ostringstream out;
        for (engine::Text* text : Scene().FindObjectsOfType<engine::Text>()) {
            engine::GameObject& object = text->GetGameObject();
            // The publisher's banner stand-in ("AD") belongs to the services, not the screens.
            if (object.GetName() == "BannerLabel") continue;
            if (!object.IsActiveInHierarchy() || !text->IsEnabled() || copies.contains(text) ||
                text->GetText().empty() || text->GetColor().a < 0.05f || Faded(object)) {
                continue;
            }
            const engine::Shadow* outline = Outline(object);
            for (Color background : Behind(*text, skin)) {
                Color edge = outline ? Over(outline->GetEffectColor().WithAlpha(1.0f), background)
                                     : background;
                double ratio = Contrast(Over(text->GetColor(), edge), edge);
                if (ratio < 3.0) {
                    out << "skin " << skin.id << ", " << screen << ": \"" << text->GetText()
                        << "\" (" << object.GetName() << ") " << ratio << ":1\n";
                    break;
                }
            }
        }
        return out.str();
    }

    /// Not drawn: under a transparent canvas group or a switched-off canvas.
    static bool Faded(engine::GameObject& object) {
        for (engine::Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
            auto* group = t->GetGameObject().GetComponent<engine::CanvasGroup>();
            if (group && group->GetAlpha() < 0.05f) return true;
            auto* canvas = t->GetGameObject().GetComponent<engine::Canvas>();
            if (canvas && !canvas->IsEnabled()) return true;
        }
        return false;
    }
};

TEST_F(ScreenLooksTest, EveryTextOfTheHomePlayingAndEndScreensReachesThreeToOneInEverySkin) {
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
             t.Game().score = 12;
             t.UI().ShowExtraLife();
         }},
        {"game over", [](FeatureSettings&) {},
         [](ScreenLooksTest& t, const BallParameters&) {
             t.UI().StartGame();
             t.Game().score = 12;
             t.Refs().altExtraLifeButton->SetActive(true);
             t.UI().GameOver();
         }},
        {"level success", [](FeatureSettings& f) { f.EnableLevelMode = true; },
         [](ScreenLooksTest& t, const BallParameters&) {
             t.UI().StartGame();
             t.UI().LevelSuccess(3);
         }},
    };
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
            features = FeatureSettings();
            screen.features(features);
            Prefs().SetString("Skin", id);
            Load();
            const BallParameters& skin = *BallManager::Instance()->GetBallWithId(id);
            screen.show(*this, skin);
            StepFrames(40);
            failures += Unreadable(skin, screen.name);
        }
        // The world's title, on the home screen.
        for (engine::TextMesh* title : Scene().FindObjectsOfType<engine::TextMesh>(true)) {
            if (title->GetGameObject().GetName() != "Title") continue;
            EXPECT_GT(title->GetOutlineWidth(), 0.0f);
            EXPECT_GE(Contrast(title->GetColor(), title->GetOutlineColor()), 3.0) << id;
        }
    }
    EXPECT_EQ(failures, "");
}

}  // namespace
