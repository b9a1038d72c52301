#include "app/game_scene.h"

#include "app/app.h"
#include "app/ball_on_rope_feature.h"
#include "app/development_mode_only.h"
#include "app/feature_catalog.h"
#include "app/feature_manager.h"
#include "app/tap_hint.h"
#include "data/migration.h"
#include "engine/scene/scene.h"
#include "game/round_scene.h"
#include "profiles/fake_profiles_manager.h"
#include "screens/ui_scene.h"
#include "ui/fps_display.h"

void BuildGameScene(engine::Scene& scene, const FeatureCatalog& features, const GameData& data,
                    const std::string& portraitBaseAddress) {
    // First, so that an old install's counter is converted before the services count this
    // launch.
    scene.CreateObject("Migration")->AddComponent<Migration>();

    App* app = scene.CreateObject("App")->AddComponent<App>();
    app->Features = &features.GetDefault();

    engine::GameObject* manager = scene.CreateObject("FeatureManager");
    manager->AddComponent<FeatureManager>();
    for (const FeatureCatalog::Feature& record : features.GetFeatures()) {
        engine::GameObject* object = scene.CreateObject(record.name, &manager->GetTransform());
        auto* feature = object->AddComponent<BallOnRopeFeature>();
        feature->state = record.state;
        feature->ABGroup = record.ABGroup;
        feature->featureSettings = record.settings.get();
    }

    // Nothing in the game asks it for profiles; a scene binds its operations to UI events.
    auto* profiles = scene.CreateObject("FakeProfilesManager")->AddComponent<FakeProfilesManager>();
    profiles->editorReferences.portraitBaseAddress = portraitBaseAddress;

    BuildRound(scene, data);
    BuildUI(scene);
    BuildTapHint(scene);

    // Frame time for developers; hidden in release builds.
    engine::GameObject* overlays = scene.CreateObject("DeveloperOverlays");
    overlays->AddComponent<DevelopmentModeOnly>();
    overlays->AddComponent<FPSDisplay>();
}
