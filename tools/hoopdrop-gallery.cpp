// Renders every screen of the game in every skin at three screen shapes, one PNG each, for the
// designer's contact sheets (scripts/gallery.sh puts them together).
//
//   hoopdrop-gallery --out DIR [--skin ID]... [--screen NAME]...
//   hoopdrop-gallery --list          prints the skins' identifiers, one a line
//
// Pictures go to DIR/<skin>/<shape>-<nn>-<screen>.png. Without --skin every skin is drawn,
// without --screen every screen.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "data/feature_settings.h"
#include "engine/core/engine.h"
#include "engine/files/assets_folder.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball_manager.h"
#include "game/ball_parameters.h"
#include "game/game_data.h"
#include "game/game_manager.h"
#include "game/round_scene.h"
#include "leaderboard/leaderboard_assets.h"
#include "leaderboard/leaderboard_const.h"
#include "platform/sdl/sdl_platform.h"
#include "screens/skin_unlock_popup.h"
#include "screens/ui_manager.h"
#include "screens/ui_scene.h"
#include "services/brimble.h"
#include "util/asset_error.h"

namespace {

// The size is given both to the engine's screen and to the platform's window; the name begins each
// picture's file name.
struct Shape {
    const char* name;
    int width;
    int height;
};

// The narrowest and the widest portrait shapes the game is laid out for, and the reference.
constexpr Shape kShapes[] = {{"9x21", 400, 933}, {"9x16", 450, 800}, {"3x4", 600, 800}};

/// One screen: the features it needs, what to do before each frame, and the frame to keep.
struct Screen {
    // Matched exactly against --screen, and used as the end of the file name.
    const char* name;
    std::function<void(FeatureSettings&)> features;
    std::function<void(int frame)> script;
    // The length of the run. A script's last action must come early enough before this count for
    // its effect to have settled in the picture.
    int frames = 40;
};

// Dereferences the instance without a check, so call it from a script, when the scene exists, and
// not while the list of screens is being built.
UIManager& UI() {
    return *UIManager::instance.Get();
}
GameManager& Game() {
    return *GameManager::instance.Get();
}

/// A press in one frame and its release in the next, in the middle of the screen.
void Tap(int frame, int at) {
    // Call this in every frame, outside any frame test: with at = 70 it presses in frame 70 and
    // releases in frame 71, and a script that skipped the second call would leave the pointer
    // down.
    engine::Engine& engine = engine::Engine::Get();
    engine::Vec2 middle(engine.GetScreen().width * 0.5f, engine.GetScreen().height * 0.5f);
    if (frame == at) engine.GetInput().PressPointer(middle);
    if (frame == at + 1) engine.GetInput().ReleasePointer(middle);
}

/// The round under way as after a first pass: the heads-up display shown, the view moved down
/// to the passed hoop (the title scrolled away).
void StartRound() {
    // The round is started through the UI directly, so no pointer input is simulated, unlike in
    // the scripts that use Tap.
    UI().StartGame();
    Game().RepositionCamera(Game().references.startHoopPosition->GetTransform().GetPosition().y);
}

/// An achievement skin other than the current one, for the unlock panels.
const BallParameters& OtherSkin(const std::string& current) {
    for (const BallParameters* skin : BallManager::Instance()->ballParameters) {
        if (skin->id != current && skin->IsUnlockableByAchievement()) return *skin;
    }
    // With no match the first skin in the list is returned, which may be the current one. The list
    // must not be empty.
    return *BallManager::Instance()->ballParameters.front();
}

/// The skin being drawn: the stored selection.
const BallParameters& Current() {
    // Render stores the selection under this same key before the scene loads. The lookup is
    // dereferenced unchecked, which relies on main having matched the id against the loaded skins
    // first.
    std::string id = engine::Engine::Get().GetPrefs().GetString("Skin", "default");
    return *BallManager::Instance()->GetBallWithId(id);
}

// A screen's position here becomes the number in its file name (home is 01, settings 02), so
// inserting one renumbers all that follow. Scripts count frames from the start of their own run,
// as each picture gets a new engine.
std::vector<Screen> Screens() {
    auto none = [](FeatureSettings&) {};
    auto achievements = [](FeatureSettings& f) { f.EnableAchievements = true; };
    return {
        {"home", none, [](int) {}},
        {"settings", none,
         [](int frame) {
             // Scripts are called before every frame, so a one-time action is tied to a single
             // frame with ==; a >= would repeat it each frame.
             if (frame == 2) UI().CALLBACK_BUTTON_ToggleSettings();
         }},
        {"playing", none,
         [](int frame) {
             // Four perfect passes set the ball on fire; their texts are gone before the cut.
             if (frame == 2) {
                 UI().SetBestScore(57);
                 for (int i = 0; i < 4; ++i)
                     Game().AddScore(1, true, false);
                 UI().SetNextSkinProgression(0.6f);
             }
             // The tap waits 68 frames after the passes, and the total of 104 leaves about 30
             // frames after the release at 71.
             Tap(frame, 70);
         },
         104},
        {"playing-alt-ui", [](FeatureSettings& f) { f.EnableAlternateUI = true; },
         [](int frame) {
             if (frame == 2) Game().AddScore(27, false, false);
             Tap(frame, 20);
         },
         50},
        {"texts", none,
         [](int frame) {
             if (frame == 2) StartRound();
             // One of each floating text, apart, once the view has settled.
             if (frame == 40) {
                 // Heights are taken relative to the camera because StartRound has moved the view;
                 // fixed world heights could fall outside the picture.
                 float y = engine::Camera::GetMain()->GetTransform().GetPosition().y;
                 const BallParameters& skin = Current();
                 UI().ShowBounce({-3.5f, y + 2.0f, 0.0f}, skin.bounceTextColor,
                                 skin.bounceTextShadowColor);
                 UI().ShowPerfect({1.0f, y - 2.0f, 0.0f}, 3, skin.perfectTextColor,
                                  skin.perfectTextShadowColor);
                 UI().ShowUnlocked({0.0f, y - 7.0f, 0.0f}, skin.bounceTextColor,
                                   skin.bounceTextShadowColor);
             }
         },
         56},
        {"skins", achievements,
         [](int frame) {
             if (frame == 2) UI().CALLBACK_BUTTON_OpenSkins();
         }},
        {"description", achievements,
         [](int frame) {
             if (frame == 2) UI().CALLBACK_BUTTON_OpenSkins();
             // Eight frames after the list is opened, so that the description appears over it.
             if (frame == 10) UI().ShowUnlockSkinDescription(OtherSkin(Current().id));
         }},
        {"popup", achievements,
         [](int frame) {
             if (frame == 2) UI().ShowUnlockSkinPopUp(Current());
         }},
        {"banner", achievements,
         [](int frame) {
             // The press at 16 and the release at 17 are both over before the banner is raised at
             // 24.
             Tap(frame, 16);
             if (frame == 24) UI().ShowUnlockSkinNotification(OtherSkin(Current().id));
         },
         64},
        {"revive", [](FeatureSettings& f) { f.EnableAlternateRVPlacement = true; },
         [](int frame) {
             if (frame == 2) StartRound();
             if (frame == 10) {
                 // Writing the score directly bypasses AddScore, so none of its effects get into
                 // the picture.
                 Game().score = 12;
                 Game().HasUsedExtraLife = true;
                 UI().ShowExtraLife();
             }
         },
         70},
        {"advert", none,
         [](int frame) {
             // The outcome is ignored, since only the advert's own picture is wanted.
             if (frame == 5) Brimble::ShowRewardedVideo([](bool) {}, "gallery");
         },
         30},
        {"gameover", none,
         [](int frame) {
             if (frame == 2) StartRound();
             if (frame == 10) {
                 Game().score = 12;
                 // This screen enables no feature, so the button is switched on by hand before the
                 // game-over screen is shown.
                 UI().references.altExtraLifeButton->SetActive(true);
                 UI().GameOver();
             }
         },
         50},
        {"levelsuccess", [](FeatureSettings& f) { f.EnableLevelMode = true; },
         [](int frame) {
             if (frame == 2) StartRound();
             if (frame == 10) {
                 Game().score = 9;
                 // The level text and the success screen are given the number separately; keep the
                 // two equal.
                 UI().SetLevelText(4);
                 UI().LevelSuccess(4);
             }
         },
         50},
        {"leaderboard", [](FeatureSettings& f) { f.EnableLeaderboard = true; },
         [](int frame) {
             // The rank is stored before the round starts and well before GameOver in frame 10, so
             // that it is already in place when the score of 40 is shown.
             if (frame == 1) {
                 engine::Engine::Get().GetPrefs().SetInt(LeaderboardConst::playerRankLeaderboardKey,
                                                         120);
             }
             if (frame == 2) StartRound();
             if (frame == 10) {
                 Game().score = 40;
                 UI().GameOver();
             }
         },
         85},
    };
}

// Draws one picture from a new engine, scene and preferences, so that nothing a script did carries
// over to the next. Returns true only when the platform's run ends with status 0.
bool Render(const GameData& data, const std::string& skin, const Shape& shape, const Screen& screen,
            const std::filesystem::path& file) {
    // These are static and outlive the engine, so they are reset by hand; otherwise one picture's
    // state could leak into the next.
    GameManager::restart = false;
    SkinUnlockPopup::pendingUnlockedSkins.clear();
    engine::EngineSettings settings;
    // A fixed seed keeps the engine's random choices the same from one run to the next.
    settings.seed = 11;
    engine::Engine engine(settings);
    engine.GetScreen().width = shape.width;
    engine.GetScreen().height = shape.height;
    BrimbleSettings brimble;
    // No start-up delay, because the advert screen asks for its video as early as frame 5.
    brimble.initDelaySeconds = 0.0f;
    Brimble::Configure(brimble);

    FeatureSettings features;
    screen.features(features);
    // Stored before the scene loads, so that objects reading the selection while being built find
    // the right skin.
    engine.GetPrefs().SetString("Skin", skin);
    engine::Scene& scene = engine.GetScene();
    // App comes first so that its features are set before the round and the UI are built. The
    // builder captures locals by reference and must not be called after this function returns.
    scene.SetBuilder([&](engine::Scene& s) {
        App* app = s.CreateObject("App")->AddComponent<App>();
        app->Features = &features;
        BuildRound(s, data);
        BuildUI(s);
    });
    scene.Load();

    platform::sdl::SdlOptions options;
    options.width = shape.width;
    options.height = shape.height;
    options.frames = screen.frames;
    options.screenshot = file;
    options.beforeFrame = screen.script;
    int status = platform::sdl::Run(engine, options);
    // Undoes the Configure above before the next picture repeats it; the status is examined
    // afterwards, so this also happens when the run failed.
    Brimble::Shutdown();
    return status == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::vector<std::string> skins;
    std::vector<std::string> only;
    bool list = false;
    // Options that take a value consume the next argument as well. One given last, such as a final
    // --out, matches no branch and ends in the usage message with status 2.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--list") {
            list = true;
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--skin" && i + 1 < argc) {
            skins.emplace_back(argv[++i]);
        } else if (arg == "--screen" && i + 1 < argc) {
            only.emplace_back(argv[++i]);
        } else {
            std::cerr << "usage: hoopdrop-gallery --out DIR [--skin ID]... [--screen NAME]...\n";
            return 2;
        }
    }
    if (out.empty() && !list) {
        std::cerr << "hoopdrop-gallery: --out DIR is needed\n";
        return 2;
    }

    // Loaded once and then shared read-only by every picture.
    GameData data;
    try {
        // The data is found as the game finds it: beside the program or where it is told.
        const std::filesystem::path assets =
            engine::ResolveAssetsFolder(std::nullopt, engine::ProgramPath(argv[0]));
        data = GameData::Load(assets);
        LeaderboardAssets::Load(assets);
    } catch (const std::exception& e) {
        std::cerr << "hoopdrop-gallery: " << e.what() << '\n';
        return 1;
    }
    // Listing comes after loading because the identifiers are taken from the data.
    if (list) {
        for (const auto& skin : data.skins)
            std::cout << skin->id << '\n';
        return 0;
    }
    if (skins.empty()) {
        for (const auto& skin : data.skins)
            skins.push_back(skin->id);
    }

    // One list serves all skins and shapes: the scripts capture nothing, so no state passes
    // between runs.
    std::vector<Screen> screens = Screens();
    for (const std::string& skin : skins) {
        // Each id is checked when its turn comes, so skins named before an unknown one have
        // already been drawn.
        bool known = false;
        for (const auto& entry : data.skins)
            known = known || entry->id == skin;
        if (!known) {
            std::cerr << "hoopdrop-gallery: no skin \"" << skin << "\" in skins.json\n";
            return 1;
        }
        std::filesystem::create_directories(out / skin);
        for (const Shape& shape : kShapes) {
            for (size_t i = 0; i < screens.size(); ++i) {
                if (!only.empty() &&
                    std::find(only.begin(), only.end(), screens[i].name) == only.end()) {
                    continue;
                }
                char index[24];
                // Numbered by place in the full list, so a filtered run keeps the usual names:
                // --screen texts alone still gives 9x16-05-texts.png.
                std::snprintf(index, sizeof index, "%02zu", i + 1);
                std::filesystem::path file =
                    out / skin /
                    (std::string(shape.name) + "-" + index + "-" + screens[i].name + ".png");
                // The first failure ends the whole run; pictures already written stay.
                if (!Render(data, skin, shape, screens[i], file)) {
                    std::cerr << "hoopdrop-gallery: could not draw " << file << '\n';
                    return 1;
                }
            }
        }
        // Printed once all the pictures of this skin are done, as a sign of progress.
        std::cout << skin << '\n';
    }
    return 0;
}
