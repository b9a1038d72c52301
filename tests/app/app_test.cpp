/*
 * Steps an engine frame by frame to check how App starts up, which feature settings it ends up
 * using, and how singletons and templates behave. The usual path is to configure Brimble, build an
 * App, hang features under a FeatureManager, then step frames and look at App::Instance. Settings
 * are chosen at start-up and again when Brimble has initialised, so the number of frames stepped
 * decides which result a test sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_template.h"
#include "app/ball_on_rope_feature.h"
#include "app/development_mode_only.h"
#include "app/feature_manager.h"
#include "app/game_manager_template.h"
#include "data/feature_settings.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "services/brimble.h"
#include "services/interstitial_conditions.h"
#include "support/engine_fixture.h"

using engine::GameObject;

namespace {

class AppTest : public EngineTest {
protected:
    void SetUp() override {
        def_.EnableBiggerHoops = true;
        testing_.EnableLevelMode = true;
        validated_.EnableLeaderboard = true;
    }

    App* AddApp(int fps) {
        GetScene().BeginBuild();
        App* app = GetScene().CreateObject("App")->AddComponent<App>();
        // The fields are filled in before EndBuild, so they are in place by the time the
        // component's start-up code runs.
        app->targetFPS = fps;
        app->Features = &def_;
        GetScene().EndBuild();
        return app;
    }

    GameObject* AddManager() {
        GameObject* object = GetScene().CreateObject("FeatureManager");
        object->AddComponent<FeatureManager>();
        return object;
    }

    BallOnRopeFeature* AddFeature(GameObject* manager, AstractFeature::State state,
                                  const char* group, const FeatureSettings* settings) {
        GetScene().BeginBuild();
        GameObject* object = GetScene().CreateObject(group, &manager->GetTransform());
        auto* feature = object->AddComponent<BallOnRopeFeature>();
        feature->state = state;
        feature->ABGroup = group;
        feature->featureSettings = settings;
        GetScene().EndBuild();
        return feature;
    }

    void UseCohort(const char* cohort, float initDelay = 0.5f) {
        BrimbleSettings settings;
        settings.cohort = cohort;
        settings.initDelaySeconds = initDelay;
        Brimble::Configure(settings);
    }

    // App and the features hold pointers to these, and tests compare addresses, so what counts is
    // which object was picked, not its flags.
    FeatureSettings def_, testing_, validated_;
};

TEST_F(AppTest, ASecondAppDestroysItselfAndTheFirstSetsTheFrameRate) {
    UseCohort("");
    App* first = AddApp(45);
    // A handle rather than a pointer, because this App is destroyed during the step and the handle
    // then reads as absent.
    engine::Handle<App> second = AddApp(90);
    StepFrames(1);
    EXPECT_EQ(App::Instance.Get(), first);
    EXPECT_FALSE(second);
    EXPECT_EQ(GetEngine().GetTime().GetTargetFrameRate(), 45);
    EXPECT_FALSE(GetEngine().GetInput().IsMultiTouchEnabled());
}

TEST_F(AppTest, TheAppSurvivesAReload) {
    UseCohort("");
    // The builder runs again on the reload and makes a second App, which has to give way to the
    // first. The reload is due at the end of the first frame stepped, and the second frame lets
    // the duplicate go.
    GetScene().SetBuilder([this](engine::Scene&) { AddApp(60); });
    GetScene().Load();
    App* app = App::Instance.Get();
    GetScene().ReloadAtEndOfFrame();
    StepFrames(2);
    EXPECT_EQ(App::Instance.Get(), app);
    EXPECT_EQ(GetScene().FindObjectsOfType<App>().size(), 1u);
}

TEST_F(AppTest, FeaturesApplyValidatedFirstThenTheCohortsTestingOnes) {
    struct Case {
        const char* name;
        const char* cohort;
        bool validated;
        const char* testingGroup;
        bool testingActive;
        const FeatureSettings* expected;
    };
    // With cohort B, a validated feature replaces the default and an active testing feature of
    // group B then replaces that. Group A leaves the earlier choice alone, and so does an inactive
    // B. An empty cohort is compared like any other, so it matches an empty group.
    const Case cases[] = {
        {"matching testing wins", "B", true, "B", true, &testing_},
        {"other cohort keeps default", "B", false, "A", true, &def_},
        {"other cohort keeps validated", "B", true, "A", true, &validated_},
        {"inactive feature ignored", "B", false, "B", false, &def_},
        {"empty group matches empty cohort", "", false, "", true, &testing_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh App::Instance. The old engine is torn down first, as assigning
        // alone would build the new one while the old still existed.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        UseCohort(c.cohort);
        AddApp(60);
        GameObject* manager = AddManager();
        if (c.validated) AddFeature(manager, AstractFeature::State::Validated, "V", &validated_);
        auto* testing =
            AddFeature(manager, AstractFeature::State::Testing, c.testingGroup, &testing_);
        testing->GetGameObject().SetActive(c.testingActive);
        StepFrames(1);
        EXPECT_EQ(App::Instance->Features, c.expected);
    }
}

TEST_F(AppTest, InitialisationReappliesFeaturesShowsTheBannerAndSetsConditions) {
    BrimbleSettings settings;
    settings.initDelaySeconds = 0.5f;  // no command-line cohort: the stored choice counts
    Brimble::Configure(settings);
    testing_.EnableAgressiveAdFrequency = true;
    AddApp(60);
    AddFeature(AddManager(), AstractFeature::State::Testing, "B", &testing_);
    StepFrames(1);
    EXPECT_EQ(App::Instance->Features, &def_);
    EXPECT_FALSE(Brimble::GetInterstitialConditions());

    GetEngine().GetPrefs().SetString(Brimble::kStoredCohortKey, "B");  // known only later
    // With the frame stepped above this makes 31; at 60 a second the 0.5 second delay takes 30.
    // The cohort was stored after the start-up choice, so only the second choice can find it.
    StepFrames(30);
    EXPECT_TRUE(Brimble::IsInitialized());
    EXPECT_EQ(App::Instance->Features, &testing_);
    GameObject* banner = GetScene().Find("BannerBackground(Clone)");
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner->GetComponentInChildren<engine::Image>(), nullptr);
    // These are the values for the aggressive flag, which only testing_ has. Conditions taken from
    // def_ would be {60, 30, 3, -1}, so this also shows that the features were chosen first.
    EXPECT_EQ(Brimble::GetInterstitialConditions(), (InterstitialConditions{30, 30, 2, -1}));
}

TEST(InterstitialConditionsTest, TheAdvertFlagsChooseTheConditions) {
    struct Case {
        bool alternate, aggressive;
        InterstitialConditions expected;
    };
    // The alternate flag decides whenever it is set, so the first two rows agree; the aggressive
    // one counts only without it.
    const Case cases[] = {
        {true, true, {30, 30, 30, -1}},
        {true, false, {30, 30, 30, -1}},
        {false, true, {30, 30, 2, -1}},
        {false, false, {60, 30, 3, -1}},
    };
    for (const Case& c : cases) {
        FeatureSettings flags;
        flags.EnableAlternateAdFrequency = c.alternate;
        flags.EnableAgressiveAdFrequency = c.aggressive;
        EXPECT_EQ(InterstitialConditions::For(flags), c.expected);
    }
}

class Manager : public SingletonMB<Manager> {};

TEST_F(AppTest, SingletonLookupWarnsOncePerEmptyCacheLookup) {
    std::vector<std::string> warnings;
    int id = engine::log::Subscribe(
        [&](engine::LogType type, std::string_view message, std::string_view) {
            if (type == engine::LogType::Warning) warnings.emplace_back(message);
        });
    Manager* first = GetScene().CreateObject("a")->AddComponent<Manager>();
    GetScene().CreateObject("b")->AddComponent<Manager>();
    // The first lookup searches, sees two managers and warns; the second is answered from the
    // cache. The search after the destruction finds just one left, so the warning count stays at
    // one.
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(Manager::Instance(), first);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Il y a plusieurs managers du meme type sur la scène : Manager");

    GetScene().Destroy(&first->GetGameObject());
    StepFrames(1);
    Manager* second = Manager::Instance();  // the cache reads absent: a new search
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(warnings.size(), 1u);
    engine::log::Unsubscribe(id);
}

TEST(DevelopmentModeOnlyTest, OnlyDevelopmentBuildsKeepTheObjectActive) {
    for (bool development : {false, true}) {
        // The build kind is handed to the engine at construction, so each value gets its own
        // engine. No frame is stepped: the object's state is already settled when AddComponent
        // returns.
        engine::EngineSettings settings;
        settings.developmentBuild = development;
        engine::Engine engine(settings);
        GameObject* object = engine.GetScene().CreateObject("overlay");
        object->AddComponent<DevelopmentModeOnly>();
        EXPECT_EQ(object->IsActiveSelf(), development);
    }
}

TEST_F(AppTest, TemplatesFollowTheirOwnRules) {
    GetScene().CreateObject("t1")->AddComponent<AppTemplate>();
    engine::Handle<AppTemplate> duplicate =
        GetScene().CreateObject("t2")->AddComponent<AppTemplate>();
    auto* round = GetScene().CreateObject("gm")->AddComponent<GameManagerTemplate>();
    StepFrames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(GetEngine().GetTime().GetTargetFrameRate(), 30);
    // No call here has set it: the component initialises itself by the end of the first frame.
    EXPECT_TRUE(round->HasGameInit);
    round->GameStart();
    round->GameEnd();
    round->GameInit();  // already initialised: the flags stay
    EXPECT_TRUE(round->HasGameStarted && round->HasGameEnded);
}

}  // namespace
