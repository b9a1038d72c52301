/*
 * Runs AchievementManager in a test scene and checks the chain from a counter write to an unlock:
 * a write raises the event named after the counter, the achievements watching that counter compare
 * their state with their objective, and a met one stores a marker and unlocks its skin. Counters
 * live in two layers, a temporary one and the persistent player record, and reads prefer the
 * temporary one. The fixture builds the scene objects from templates, and results are read from
 * the log, the preferences and the player record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "data/player_data.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "meta/achievement.h"
#include "meta/achievement_manager.h"
#include "meta/inventory_manager.h"
#include "meta/inventory_unlock.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"
#include "util/log_capture.h"

namespace {

using Kind = AchievementPrefab::Kind;
using Keys = AchievementKeys;

// Builds a template in code instead of parsing it. The state argument matters for the ball-skin
// kinds, which compare that counter with the objective; callers leave it at its default for
// Achievement and ExampleAchievement.
AchievementPrefab Prefab(Kind kind, int32_t objective, std::vector<Keys> keys, std::string skin,
                         Keys state = Keys::GameEndScore) {
    AchievementPrefab prefab;
    prefab.kind = kind;
    prefab.objective = objective;
    prefab.keysToUse = std::move(keys);
    prefab.unlockableSkinId = std::move(skin);
    prefab.CurrentStateKey = state;
    prefab.description = "Reach {X}";
    return prefab;
}

/// An unlock handler that feeds a counter back, as an unlock that counts skins does.
class CountingUnlocker : public InventoryUnlock {
public:
    std::vector<std::string> unlocked;
    // Runs inside the validation that unlocked the skin, so the increment below starts a nested
    // dispatch before the outer one has finished. The id is recorded first, which keeps the list
    // in the order the unlocks began.
    void SkinUnlocked(const SkinParameter::Skin& skin) override {
        unlocked.push_back(skin.id);
        AchievementManager::instance->IncrementPersistentData(Keys::UnlockedSkins, 1);
    }
};

// Each test adds its own manager, and an inventory where it needs one, so that templates and skins
// can differ from test to test.
class AchievementManagerTest : public EngineTest {
protected:
    // The templates and the switch are set between BeginBuild and EndBuild, so they are in place
    // when the build is completed. Tests use the achievements as soon as this returns, without
    // stepping a frame.
    AchievementManager* AddManager(std::vector<AchievementPrefab> prefabs, bool enabled = true) {
        GetScene().BeginBuild();
        auto* manager =
            GetScene().CreateObject("AchievementManager")->AddComponent<AchievementManager>();
        manager->EnableAchievements = enabled;
        manager->references.achievementPrefabs = std::move(prefabs);
        GetScene().EndBuild();
        return manager;
    }

    // Puts the inventory and its unlock handler on one object and links them before the build
    // ends. The scene owns the returned handler; the pointer is for reading what was unlocked.
    CountingUnlocker* AddInventory(std::vector<std::string> ids) {
        GetScene().BeginBuild();
        engine::GameObject* object = GetScene().CreateObject("Inventory");
        auto* inventory = object->AddComponent<InventoryManager>();
        for (const std::string& id : ids)
            inventory->SkinParameter.skins.push_back({false, false, id, nullptr, nullptr, nullptr});
        auto* unlocker = object->AddComponent<CountingUnlocker>();
        inventory->Unlocker = unlocker;
        GetScene().EndBuild();
        return unlocker;
    }

    // Picks the unlock messages out of the debug log in the order they were written. The prefix
    // has seven characters, so "Unlock crown" gives "crown".
    std::vector<std::string> Unlocks(LogCapture& log) {
        std::vector<std::string> lines;
        for (const std::string& line : log.Debug()) {
            if (line.rfind("Unlock ", 0) == 0) lines.push_back(line.substr(7));
        }
        return lines;
    }

    engine::Prefs& Store() { return GetEngine().GetPrefs(); }
    // Writing through the record goes past the manager: no event is raised and the enabled switch
    // is not consulted. Tests use this to set up a counter without triggering an achievement.
    PlayerStorage& Record() { return PlayerData::Instance().Storage(); }
};

TEST_F(AchievementManagerTest, WhileDisabledWritesAreDroppedWithoutEventsAndReadsStillWork) {
    AchievementManager* manager = AddManager({}, false);
    // Set on the record directly, because the disabled manager would drop the write.
    Record().SetAchievement(Keys::Perfect, 4);
    int events = 0;
    AchievementManager::StartListening("Perfect", this, [&] { ++events; });
    manager->IncrementPersistentData(Keys::Perfect, 1);
    manager->SetPersistentData(Keys::Perfect, 9);
    manager->SetTemporaryData(Keys::Perfect, 9);
    manager->IncrementTemporaryData(Keys::Perfect, 9);
    manager->DeletePersistentData(Keys::Perfect);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(manager->GetData(Keys::Perfect), 4);
    EXPECT_TRUE(manager->TemporaryDataStore().empty());

    // A temporary value can be stored only while the manager is enabled, so it is switched on for
    // one write. The reset that follows has to clear the value even though the manager is off
    // again.
    manager->EnableAchievements = true;
    manager->SetTemporaryData(Keys::Bounce, 1);
    manager->EnableAchievements = false;
    manager->ResetTemporaryData();
    EXPECT_TRUE(manager->TemporaryDataStore().empty());
}

TEST_F(AchievementManagerTest, ATemporaryCounterShadowsThePersistentOneUntilTheReset) {
    AchievementManager* manager = AddManager({});
    EXPECT_EQ(manager->GetData(Keys::CurrentGameScore), 0);
    manager->SetTemporaryData(Keys::CurrentGameScore, 10);
    // The persistent write does take effect, but the temporary 10 hides it until the reset, after
    // which 99 shows.
    manager->SetPersistentData(Keys::CurrentGameScore, 99);
    EXPECT_EQ(manager->GetData(Keys::CurrentGameScore), 10);
    manager->ResetTemporaryData();
    EXPECT_EQ(manager->GetData(Keys::CurrentGameScore), 99);
}

TEST_F(AchievementManagerTest, APersistentIncrementStartsFromThePersistentValueOnly) {
    AchievementManager* manager = AddManager({});
    manager->SetPersistentData(Keys::GamePlayed, 3);
    manager->SetTemporaryData(Keys::GamePlayed, 50);
    // Adds to the stored 3 and gives 4; starting from the visible value would have stored 51.
    // Reads still report the temporary 50.
    manager->IncrementPersistentData(Keys::GamePlayed, 1);
    EXPECT_EQ(Record().GetAchievement(Keys::GamePlayed, 0), 4);
    EXPECT_EQ(manager->GetData(Keys::GamePlayed), 50);
    // A temporary counter that does not exist yet starts from 0, so two increments of 2 give 4.
    manager->IncrementTemporaryData(Keys::PerfectBounce, 2);
    manager->IncrementTemporaryData(Keys::PerfectBounce, 2);
    EXPECT_EQ(manager->GetData(Keys::PerfectBounce), 4);
}

TEST_F(AchievementManagerTest, DeletesRaiseNoEventAndOnlyThePersistentOneRequestsASave) {
    AchievementManager* manager = AddManager({});
    manager->SetPersistentData(Keys::Bounce, 2);
    manager->SetTemporaryData(Keys::Bounce, 5);
    // A requested save reaches the preferences by the end of a frame, so one frame is enough to
    // show that none was requested.
    StepFrames(1);
    EXPECT_FALSE(Store().HasKey("Data.PlayerData"));  // writes request no save

    int events = 0;
    AchievementManager::StartListening("Bounce", this, [&] { ++events; });
    // Taking away the temporary 5 uncovers the persistent 2, which is still there.
    manager->DeleteTemporaryData(Keys::Bounce);
    EXPECT_EQ(manager->GetData(Keys::Bounce), 2);
    manager->DeletePersistentData(Keys::Bounce);
    EXPECT_EQ(manager->GetData(Keys::Bounce), 0);
    EXPECT_EQ(events, 0);
    StepFrames(1);
    // The deleted counter is gone from the record altogether, not kept with the value 0, so the
    // stored object is empty.
    EXPECT_NE(Store().GetString("Data.PlayerData").find(R"("Achievements":{})"), std::string::npos);
}

TEST_F(AchievementManagerTest, TwoAchievementsMetByOneWriteValidateInTemplateOrderWithinIt) {
    AchievementManager* manager =
        AddManager({Prefab(Kind::BallRopeAchievement, 10, {Keys::Perfect}, "4", Keys::Perfect),
                    Prefab(Kind::BallRopeAchievement, 10, {Keys::Perfect}, "7", Keys::Perfect)});
    LogCapture log;
    // Nine is one short of both objectives; the next increment makes 10 and meets the two at once.
    manager->IncrementPersistentData(Keys::Perfect, 9);
    EXPECT_TRUE(Unlocks(log).empty());
    manager->IncrementPersistentData(Keys::Perfect, 1);
    EXPECT_EQ(Unlocks(log), (std::vector<std::string>{"4", "7"}));
    // The marker key is kind, objective and skin id joined without separators, followed by _v:
    // BallRopeAchievement, 10 and 4 give this one.
    EXPECT_TRUE(Store().HasKey("BallRopeAchievement104_v"));
    EXPECT_TRUE(Store().HasKey("BallRopeAchievement107_v"));
}

TEST_F(AchievementManagerTest, NestedWritesDuringAValidationNeverValidateItTwice) {
    CountingUnlocker* unlocker = AddInventory({"crown"});
    AchievementManager* manager = AddManager(
        {Prefab(Kind::Achievement, 1, {Keys::Perfect, Keys::UnlockedSkins}, "crown"),
         Prefab(Kind::BallRopeAchievement, 1, {Keys::UnlockedSkins}, "9", Keys::UnlockedSkins)});
    LogCapture log;
    manager->IncrementPersistentData(Keys::Perfect, 1);
    // The unlock of "crown" wrote UnlockedSkins while its own evaluation was running: the second
    // achievement validated inside it, the first saw its marker and stopped.
    EXPECT_EQ(unlocker->unlocked, (std::vector<std::string>{"crown"}));
    // "9" comes first because the line for "crown" is logged only after the unlock handler and its
    // nested write have returned.
    EXPECT_EQ(Unlocks(log), (std::vector<std::string>{"9", "crown"}));
    EXPECT_EQ(manager->GetData(Keys::UnlockedSkins), 1);

    // Both watched counters are written once more, outside any validation, and neither write may
    // unlock anything again.
    manager->IncrementPersistentData(Keys::Perfect, 1);
    manager->IncrementPersistentData(Keys::UnlockedSkins, 1);
    EXPECT_EQ(unlocker->unlocked.size(), 1u);
    EXPECT_EQ(Unlocks(log).size(), 2u);
}

TEST_F(AchievementManagerTest, AValidatedAchievementStaysValidatedAcrossAReload) {
    std::vector<AchievementPrefab> prefabs = {
        Prefab(Kind::BallRopeAchievement, 3, {Keys::CutRope}, "5", Keys::CutRope)};
    // The builder runs for the first load and again for the reload, so it hands AddManager a fresh
    // copy of the templates each time. It captures them by reference, so they must stay alive for
    // as long as the scene may be built.
    GetScene().SetBuilder([&](engine::Scene&) { AddManager(prefabs); });
    GetScene().Load();
    LogCapture log;
    AchievementManager::instance->SetPersistentData(Keys::CutRope, 3);
    ASSERT_EQ(Unlocks(log).size(), 1u);
    // Drops the counter below the objective after validation, so that only the stored marker can
    // keep the achievement validated after the reload.
    AchievementManager::instance->SetPersistentData(Keys::CutRope, 0);

    // The reload happens at the end of the next frame and replaces the manager, which is why this
    // test goes through the static instance instead of keeping a pointer.
    GetScene().ReloadAtEndOfFrame();
    StepFrames(1);
    Achievement* reloaded = AchievementManager::instance->GetAchievementForSkin("5");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->IsValidated());
    // Once validated, the achievement reports 3, its objective, while the real state follows the
    // counter, now 0.
    EXPECT_EQ(reloaded->GetCurrentState(), 3);
    EXPECT_EQ(reloaded->GetRealCurrentState(), 0);
    // The value 5 meets the objective again, yet the log keeps its single unlock line.
    AchievementManager::instance->SetPersistentData(Keys::CutRope, 5);
    EXPECT_EQ(Unlocks(log).size(), 1u);
}

TEST_F(AchievementManagerTest, AMetCounterValidatesAtTheNextWriteOfAWatchedCounterNotBefore) {
    // The record gets 30 before the manager exists and without an event, so the objective of 25 is
    // met from the start but nothing has evaluated it.
    Record().SetAchievement(Keys::Bounce, 30);
    AchievementManager* manager = AddManager({Prefab(
        Kind::BallRopeAchievement, 25, {Keys::Bounce, Keys::GamePlayed}, "6", Keys::Bounce)});
    Achievement* achievement = manager->GetAchievementForSkin("6");
    EXPECT_FALSE(achievement->IsValidated());
    // Perfect is not among the watched counters, so this write leaves the achievement unevaluated.
    manager->SetPersistentData(Keys::Perfect, 1);
    EXPECT_FALSE(achievement->IsValidated());
    // GamePlayed only triggers the evaluation; the state comes from Bounce, and 30 reaches 25.
    manager->IncrementPersistentData(Keys::GamePlayed, 1);
    EXPECT_TRUE(achievement->IsValidated());
}

TEST_F(AchievementManagerTest, ATemporaryValueDecidesTheStateOfABallSkinAchievement) {
    AchievementManager* manager = AddManager({Prefab(
        Kind::BallRopeAchievement, 20, {Keys::CurrentGameScore}, "8", Keys::CurrentGameScore)});
    manager->SetTemporaryData(Keys::CurrentGameScore, 19);
    // This write does trigger an evaluation, but the state is read through the temporary layer,
    // where 19 still falls short of 20. The persistent 100 has no say.
    manager->SetPersistentData(Keys::CurrentGameScore, 100);
    EXPECT_FALSE(manager->GetAchievementForSkin("8")->IsValidated());
    manager->SetTemporaryData(Keys::CurrentGameScore, 20);
    EXPECT_TRUE(manager->GetAchievementForSkin("8")->IsValidated());
}

// One comparison: the counter value that is written and whether it must validate an achievement of
// this kind and objective.
struct RuleCase {
    Kind kind;
    int32_t objective;
    int32_t value;
    bool validated;
};

// The fixture already derives from the test base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring that base in a second time.
class ComparisonTest : public AchievementManagerTest,
                       public testing::WithParamInterface<RuleCase> {};

TEST_P(ComparisonTest, EachKindComparesTheStateWithTheObjective) {
    const RuleCase& rule = GetParam();
    AchievementManager* manager =
        AddManager({Prefab(rule.kind, rule.objective, {Keys::SpeedGame}, "3", Keys::SpeedGame)});
    manager->SetTemporaryData(Keys::SpeedGame, rule.value);
    EXPECT_EQ(manager->GetAchievementForSkin("3")->IsValidated(), rule.validated);
}

// With objective 20, SmallerThanAchievement accepts 20 and 3 but not 21, so the limit itself
// counts. EqualsThanAchievement accepts 50 alone, and BallRopeAchievement accepts anything from
// its objective upwards. For the base kind the written value is irrelevant: 0 validates objective
// 1, while 100 does not validate objective 2.
INSTANTIATE_TEST_SUITE_P(Rules, ComparisonTest,
                         testing::Values(RuleCase{Kind::SmallerThanAchievement, 20, 20, true},
                                         RuleCase{Kind::SmallerThanAchievement, 20, 21, false},
                                         RuleCase{Kind::SmallerThanAchievement, 20, 3, true},
                                         RuleCase{Kind::EqualsThanAchievement, 50, 50, true},
                                         RuleCase{Kind::EqualsThanAchievement, 50, 49, false},
                                         RuleCase{Kind::EqualsThanAchievement, 50, 51, false},
                                         RuleCase{Kind::BallRopeAchievement, 50, 51, true},
                                         RuleCase{Kind::BallRopeAchievement, 50, 49, false},
                                         // The base kind's state is always 1.
                                         RuleCase{Kind::Achievement, 1, 0, true},
                                         RuleCase{Kind::Achievement, 2, 100, false}),
                         [](const testing::TestParamInfo<RuleCase>& param) {
                             // The name is made of kind, objective and value, so two rows must not
                             // agree in all three or their test names would clash.
                             return case_name::Join(
                                 AchievementPrefab::KindName(param.param.kind),
                                 "Objective" + case_name::Part(param.param.objective),
                                 "Value" + case_name::Part(param.param.value));
                         });

TEST_F(AchievementManagerTest, TheIdentifierIsKindObjectiveAndSkinAndTheMarkerHoldsADate) {
    AchievementManager* manager = AddManager(
        {Prefab(Kind::EqualsThanAchievement, 50, {Keys::GameEndScore}, "7", Keys::GameEndScore),
         Prefab(Kind::ExampleAchievement, 2, {Keys::Example}, "moon")});
    ASSERT_EQ(manager->achievements.size(), 2u);
    EXPECT_EQ(manager->achievements[0]->achievementId, "EqualsThanAchievement507");
    EXPECT_EQ(manager->achievements[1]->achievementId, "ExampleAchievement2moon");
    EXPECT_EQ(manager->achievements[0]->keysString, (std::vector<std::string>{"GameEndScore"}));
    // The achievement objects hang below the manager's own object in the scene.
    EXPECT_EQ(manager->achievements[0]->GetGameObject().GetTransform().GetParent(),
              &manager->GetTransform());
    // A temporary write validates as well, and the marker it leaves goes to the persistent
    // preferences.
    manager->SetTemporaryData(Keys::GameEndScore, 50);
    std::string marker = Store().GetString("EqualsThanAchievement507_v");
    // The whole marker has to be two digits, two digits and four digits. The pattern does not tell
    // day from month.
    EXPECT_TRUE(std::regex_match(marker, std::regex(R"(\d\d/\d\d/\d{4})"))) << marker;
}

TEST_F(AchievementManagerTest,
       TheExampleAchievementCountsTheExampleCounterAndUnlocksAnInventorySkin) {
    CountingUnlocker* unlocker = AddInventory({"moon"});
    AchievementManager* manager =
        AddManager({Prefab(Kind::ExampleAchievement, 2, {Keys::Example}, "moon")});
    manager->IncrementPersistentData(Keys::Example, 1);
    EXPECT_TRUE(unlocker->unlocked.empty());
    // The first increment makes the state 1 of 2, so nothing is unlocked until the second one.
    EXPECT_EQ(manager->achievements[0]->GetRealCurrentState(), 1);
    manager->IncrementPersistentData(Keys::Example, 1);
    EXPECT_EQ(unlocker->unlocked, (std::vector<std::string>{"moon"}));
    EXPECT_NE(InventoryManager::instance->GetSkin("moon"), nullptr);
}

TEST_F(AchievementManagerTest, ABaseAchievementWithoutInventoryIsStillValidated) {
    // No inventory is added here, so there is no skin to unlock, and the validation must go
    // through regardless.
    AchievementManager* manager =
        AddManager({Prefab(Kind::Achievement, 1, {Keys::GamePlayed}, "hat")});
    manager->IncrementPersistentData(Keys::GamePlayed, 1);
    EXPECT_TRUE(manager->achievements[0]->IsValidated());
}

// A description with its placeholders, and the text shown for the given objective.
struct DescriptionCase {
    int32_t objective;
    const char* text;
    const char* shown;
};

class DescriptionTest : public AchievementManagerTest,
                        public testing::WithParamInterface<DescriptionCase> {};

TEST_P(DescriptionTest, EveryPlaceholderBecomesTheObjective) {
    AchievementPrefab prefab =
        Prefab(Kind::Achievement, GetParam().objective, {Keys::Perfect}, "x");
    prefab.description = GetParam().text;
    AchievementManager* manager = AddManager({prefab});
    EXPECT_EQ(manager->achievements[0]->GetDescription(), GetParam().shown);
}

// From 1000 upwards a single space sets off the last three digits, zeros included: 1000 becomes "1
// 000". There is no further grouping, so 1234567 becomes "1234 567" and not three groups.
INSTANTIATE_TEST_SUITE_P(
    Objectives, DescriptionTest,
    testing::Values(DescriptionCase{1500, "Score {X} points, {X}!", "Score 1 500 points, 1 500!"},
                    DescriptionCase{999, "{X}", "999"}, DescriptionCase{1000, "{X}", "1 000"},
                    DescriptionCase{25000, "得分 {X}", "得分 25 000"},
                    DescriptionCase{1234567, "{X}", "1234 567"},
                    DescriptionCase{7, "No placeholder", "No placeholder"},
                    DescriptionCase{12, "{X}{X}", "1212"}),
    [](const testing::TestParamInfo<DescriptionCase>& param) {
        return case_name::Join("Objective" + case_name::Part(param.param.objective),
                               case_name::Part(param.param.text));
    });

// Two templates share skin "3"; the one with objective 5 stands before the one with 9 and wins. A
// skin without an achievement gives a null pointer, which callers have to check.
TEST_F(AchievementManagerTest, TheLookupBySkinTakesTheFirstInTemplateOrder) {
    AchievementManager* manager =
        AddManager({Prefab(Kind::BallRopeAchievement, 1, {Keys::Bounce}, "2", Keys::Bounce),
                    Prefab(Kind::BallRopeAchievement, 5, {Keys::Bounce}, "3", Keys::Bounce),
                    Prefab(Kind::BallRopeAchievement, 9, {Keys::Bounce}, "3", Keys::Bounce)});
    ASSERT_NE(manager->GetAchievementForSkin("3"), nullptr);
    EXPECT_EQ(manager->GetAchievementForSkin("3")->objective, 5);
    EXPECT_EQ(manager->GetAchievementForSkin("11"), nullptr);
}

TEST_F(AchievementManagerTest, ListenersRunInOrderAndChangesDuringADispatchWaitForTheNext) {
    AddManager({});
    std::vector<std::string> calls;
    // Only the addresses are used, as the owners under which listeners are registered and removed;
    // the values play no part.
    int a = 0, b = 0, c = 0;
    AchievementManager::StartListening("Perfect", &a, [&] {
        calls.push_back("a");
        AchievementManager::StopListening("Perfect", &b);
        AchievementManager::StartListening("Perfect", &c, [&] { calls.push_back("c"); });
    });
    AchievementManager::StartListening("Perfect", &b, [&] { calls.push_back("b"); });
    AchievementManager::TriggerEvent("Perfect");
    // During this dispatch "a" removed "b" before its turn, so "b" is not called, and the newly
    // added "c" has to wait for the next trigger.
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    // Without this the second trigger would run "a" again, which would be recorded and would
    // register "c" once more.
    AchievementManager::StopListening("Perfect", &a);
    AchievementManager::TriggerEvent("Perfect");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    // Removing from or triggering an event that has no listeners must simply do nothing.
    AchievementManager::StopListening("NoSuchEvent", &a);
    AchievementManager::TriggerEvent("NoSuchEvent");
}

TEST_F(AchievementManagerTest, ADisabledAchievementStopsListening) {
    AchievementManager* manager =
        AddManager({Prefab(Kind::BallRopeAchievement, 1, {Keys::Bounce}, "2", Keys::Bounce)});
    manager->achievements[0]->SetEnabled(false);
    // The value meets the objective, but a disabled achievement is not subscribed and misses the
    // event.
    manager->SetPersistentData(Keys::Bounce, 1);
    EXPECT_FALSE(manager->achievements[0]->IsValidated());
    manager->achievements[0]->SetEnabled(true);
    // Writes the value the counter already holds, so the achievement does not need a changed value
    // to become validated.
    manager->SetPersistentData(Keys::Bounce, 1);
    EXPECT_TRUE(manager->achievements[0]->IsValidated());
}

}  // namespace
