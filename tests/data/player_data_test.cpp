/*
 * Checks the player's record through its whole life: how it is read from the preferences, changed
 * in memory and written back as JSON. PlayerData reads the store when its instance is first asked
 * for, so tests put their text in place before that call. A save request is served at the end of a
 * frame, while a pause or a quit writes at once, and most tests compare the stored text to tell
 * the two apart. The last tests cover the migration of an old key and the template store.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/migration.h"
#include "data/player_data.h"
#include "data/player_data_template.h"
#include "engine/core/build_info.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"
#include "util/log_capture.h"

namespace {

const std::string kVersion = engine::kAppVersion;

// The exact text a first run stores. It is compared character by character, so the order of the
// members and the lack of spaces matter.
std::string FirstRunRecord() {
    return R"({"InstallVersion":")" + kVersion +
           R"(","IsSoundEnabled":true,"IsVibrationEnabled":true,"LastConnection":0,"Achievements":{}})";
}

/// Runs test code inside the frame's update and late-update phases.
class FrameProbe : public engine::Component {
public:
    // Both hooks may stay empty, in which case their phase does nothing. They capture the test's
    // locals by reference, so no frame may run after those are gone.
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

class PlayerDataTest : public EngineTest {
protected:
    engine::Prefs& Store() { return GetEngine().GetPrefs(); }
    std::string Stored() { return Store().GetString(PlayerStorage::kKey); }
};

TEST_F(PlayerDataTest, AFirstRunHoldsTheFirstRunValuesAndWritesNothingUntilASaveIsRequested) {
    // The first call creates the object and loads the record; the second one below has to return
    // the same object.
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.GetGameObject().GetName(), "[PLAYER_DATA]");
    EXPECT_EQ(&PlayerData::Instance(), &data);
    PlayerStorage& record = data.Storage();
    EXPECT_EQ(record.InstallVersion, kVersion);
    EXPECT_TRUE(record.IsSoundEnabled);
    EXPECT_TRUE(record.IsVibrationEnabled);
    EXPECT_EQ(record.LastConnection, 0);
    ASSERT_TRUE(record.Achievements.has_value());
    EXPECT_TRUE(record.Achievements->empty());

    // Frames alone must not write: the store stays without the key until someone asks for a save.
    StepFrames(2);
    EXPECT_FALSE(Store().HasKey(PlayerStorage::kKey));
    // SaveData only leaves a request. The key is still missing right after the call and appears
    // once the frame has ended.
    data.SaveData();
    EXPECT_FALSE(Store().HasKey(PlayerStorage::kKey));
    StepFrames(1);
    EXPECT_EQ(Stored(), FirstRunRecord());
}

TEST_F(PlayerDataTest, SaveRequestsOfOneFrameMakeOneWriteAtTheEndOfThatFrame) {
    PlayerData& data = PlayerData::Instance();
    auto* probe = GetScene().CreateObject("Probe")->AddComponent<FrameProbe>();
    // Starts as true so that the test fails if the late update never runs to set it.
    bool writtenDuringFrame = true;
    probe->onUpdate = [&] {
        // The switch is turned off and on again, with a request after each change. The stored text
        // must show the final state: sound on and vibration off.
        data.Storage().IsSoundEnabled = !data.Storage().IsSoundEnabled;
        data.SaveData();
        data.Storage().IsSoundEnabled = !data.Storage().IsSoundEnabled;
        data.SaveData();
        data.Storage().IsVibrationEnabled = false;
        data.SaveData();
    };
    // Late update comes after every update, so a key still missing here shows that the write
    // happens later in the frame.
    probe->onLateUpdate = [&] { writtenDuringFrame = Store().HasKey(PlayerStorage::kKey); };
    StepFrames(1);
    EXPECT_FALSE(writtenDuringFrame);
    EXPECT_EQ(
        Stored(),
        R"({"InstallVersion":")" + kVersion +
            R"(","IsSoundEnabled":true,"IsVibrationEnabled":false,"LastConnection":0,"Achievements":{}})");

    // The request was served: a change without a new one stays unwritten.
    probe->onUpdate = [&] { data.Storage().LastConnection = 7; };
    probe->onLateUpdate = nullptr;
    StepFrames(1);
    EXPECT_EQ(Stored().find("\"LastConnection\":7"), std::string::npos);
}

TEST_F(PlayerDataTest, PauseAndQuitWriteWithoutARequestAndResumeWritesNothing) {
    PlayerData& data = PlayerData::Instance();
    data.Storage().SetAchievement(AchievementKeys::Perfect, 5);
    // No frame is stepped in this test, so what is stored can only come from the pause or the quit
    // itself.
    GetEngine().SetPaused(true);
    EXPECT_NE(Stored().find(R"("Achievements":{"Perfect":5})"), std::string::npos);

    data.Storage().SetAchievement(AchievementKeys::Perfect, 6);
    GetEngine().SetPaused(false);
    // Memory holds 6 by now, yet the store still shows the 5 written by the pause: resuming does
    // not save.
    EXPECT_NE(Stored().find(R"("Perfect":5)"), std::string::npos);

    GetEngine().Quit();
    EXPECT_NE(Stored().find(R"("Perfect":6)"), std::string::npos);
}

TEST_F(PlayerDataTest, APauseLeavesAPendingRequestForTheEndOfTheFrame) {
    PlayerData& data = PlayerData::Instance();
    data.SaveData();
    // The pause writes the record but does not use up the request made before it. The value set
    // afterwards, 42, is therefore still written at the end of the frame.
    GetEngine().SetPaused(true);
    data.Storage().LastConnection = 42;
    StepFrames(1);
    EXPECT_NE(Stored().find("\"LastConnection\":42"), std::string::npos);
}

TEST_F(PlayerDataTest, TheRecordAndItsSaveCycleSurviveSceneReloads) {
    PlayerData& data = PlayerData::Instance();
    data.Storage().IsSoundEnabled = false;
    // The reload happens inside the next step. The same address and the changed switch afterwards
    // show that the object was kept, not built again from the store.
    GetScene().ReloadAtEndOfFrame();
    StepFrames(1);
    EXPECT_EQ(&PlayerData::Instance(), &data);
    EXPECT_FALSE(data.Storage().IsSoundEnabled);
    // A save after the reload shows that the object still takes part in the frames, not just that
    // it is still in memory.
    data.SaveData();
    StepFrames(1);
    EXPECT_NE(Stored().find("\"IsSoundEnabled\":false"), std::string::npos);
}

TEST_F(PlayerDataTest, AVersionedRecordKeepsItsVersionAndReadsMissingSwitchesAsOff) {
    // A record with a version is taken as it is. Its missing switches read as off, although a new
    // record starts with them on, and missing counters become an empty list that is then written
    // out as {}.
    Store().SetString(PlayerStorage::kKey, R"({"InstallVersion":"1.0"})");
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.Storage().InstallVersion, "1.0");
    EXPECT_FALSE(data.Storage().IsSoundEnabled);
    EXPECT_FALSE(data.Storage().IsVibrationEnabled);
    EXPECT_EQ(data.Storage().LastConnection, 0);
    ASSERT_TRUE(data.Storage().Achievements.has_value());
    EXPECT_TRUE(data.Storage().Achievements->empty());
    data.SaveData();
    StepFrames(1);
    EXPECT_EQ(
        Stored(),
        R"({"InstallVersion":"1.0","IsSoundEnabled":false,"IsVibrationEnabled":false,"LastConnection":0,"Achievements":{}})");
}

TEST_F(PlayerDataTest, ARecordWithoutVersionIsInitialisedAsAFirstRun) {
    // An empty version counts as none, so the version and the switches are set as on a first run:
    // sound goes from off to on. The counters are kept, and Bounce stays at 2.
    Store().SetString(
        PlayerStorage::kKey,
        R"({"InstallVersion":"","IsSoundEnabled":false,"Achievements":{"Bounce":2}})");
    PlayerStorage& record = PlayerData::Instance().Storage();
    EXPECT_EQ(record.InstallVersion, kVersion);
    EXPECT_TRUE(record.IsSoundEnabled);
    EXPECT_TRUE(record.IsVibrationEnabled);
    EXPECT_EQ(record.GetAchievement(AchievementKeys::Bounce, 0), 2);
}

TEST_F(PlayerDataTest, MembersAreReadLenientlyAndUnknownCountersAreWrittenBackUnchanged) {
    // Member names match in any letter case and the switches may be quoted words. The unknown
    // member "extra" is dropped on saving, but an unknown counter such as OldCounter is kept. The
    // time value needs 64 bits.
    Store().SetString(
        PlayerStorage::kKey,
        R"({"installVERSION":"0.9","issoundenabled":"TRUE","IsVibrationEnabled":"False",)"
        R"("lastconnection":-8584898787000000000,"extra":[1,{"a":2}],)"
        R"("achievements":{"Perfect":12,"OldCounter":-3}})");
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.Storage().GetAchievement(AchievementKeys::Perfect, 0), 12);
    data.SaveData();
    StepFrames(1);
    EXPECT_EQ(
        Stored(),
        R"({"InstallVersion":"0.9","IsSoundEnabled":true,"IsVibrationEnabled":false,)"
        R"("LastConnection":-8584898787000000000,"Achievements":{"Perfect":12,"OldCounter":-3}})");
}

// One stored text and the values that reading it must give.
struct BareBooleanCase {
    const char* text;
    bool sound;
    bool vibration;
    const char* installVersion;
};

// Another program's writer may spell the JSON literals in its own letter case; the record is
// still read, and text that merely looks like a literal stays as it is.
TEST_F(PlayerDataTest, BareBooleansAreReadInAnyLetterCase) {
    // The last text has an escaped quote inside a string. A reader that took it for the end of the
    // string would change the word False after it.
    const BareBooleanCase cases[] = {
        {R"({"InstallVersion":"0.9","IsSoundEnabled":False,"IsVibrationEnabled":TRUE})", false,
         true, "0.9"},
        {R"({"InstallVersion":"0.9","IsSoundEnabled":tRuE,"IsVibrationEnabled":fAlSe})", true,
         false, "0.9"},
        {R"( { "InstallVersion" : "TRUE \" False" , "IsSoundEnabled" : True } )", true, false,
         "TRUE \" False"},
    };
    for (const BareBooleanCase& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerStorage record = PlayerStorage::FromJson(c.text);
        EXPECT_EQ(record.IsSoundEnabled, c.sound);
        EXPECT_EQ(record.IsVibrationEnabled, c.vibration);
        EXPECT_EQ(record.InstallVersion, c.installVersion);
    }
    // Repeats the first case through the store, where a refused text would be set aside under the
    // unreadable key with a warning.
    Store().SetString(PlayerStorage::kKey, cases[0].text);
    // Set up before the first Instance call, because that call does the loading and would log the
    // warning.
    LogCapture log;
    EXPECT_FALSE(PlayerData::Instance().Storage().IsSoundEnabled);
    EXPECT_TRUE(log.Warnings().empty()) << "the record is not taken for unreadable";
    EXPECT_FALSE(Store().HasKey(PlayerStorage::kUnreadableKey));
}

TEST_F(PlayerDataTest, TextIsEscapedAsTheStoredFormSaysAndReadsBackTheSame) {
    PlayerStorage record;
    record.InstallVersion = "q\"b\\n\nr\rt\tb\bf\f\x01\x1f\x7f é 中";
    record.Achievements.emplace();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    record.Achievements->emplace_back("odd\"name", -2147483647 - 1);
    std::string json = record.ToJson();
    EXPECT_EQ(json,
              "{\"InstallVersion\":\"q\\\"b\\\\n\\nr\\rt\\tb\\bf\\f\\u0001\\u001F\x7f é 中\","
              "\"IsSoundEnabled\":true,\"IsVibrationEnabled\":true,\"LastConnection\":0,"
              "\"Achievements\":{\"odd\\\"name\":-2147483648}}");
    PlayerStorage back = PlayerStorage::FromJson(json);
    EXPECT_EQ(back.InstallVersion, record.InstallVersion);
    EXPECT_EQ(back.Achievements, record.Achievements);
    EXPECT_EQ(back.ToJson(), json);
}

TEST_F(PlayerDataTest, AbsentFieldsAreLeftOutOfTheStoredForm) {
    // A new record has neither a version nor a list of counters, and both members are left out. A
    // list that exists but is empty is written as {} instead.
    PlayerStorage record;
    record.LastConnection = -1;
    EXPECT_EQ(record.ToJson(),
              R"({"IsSoundEnabled":true,"IsVibrationEnabled":true,"LastConnection":-1})");
}

TEST_F(PlayerDataTest, CountersAreLookedUpByNameAndKeepTheirOrder) {
    PlayerStorage record;
    // With no list at all the lookup returns the caller's fallback, here 7.
    EXPECT_EQ(record.GetAchievement(AchievementKeys::CutRope, 7), 7);
    record.SetAchievement(AchievementKeys::Bounce, 1);
    record.SetAchievement(AchievementKeys::Perfect, 2);
    // Setting a counter again replaces its value in place: Bounce becomes 3 and stays ahead of
    // Perfect.
    record.SetAchievement(AchievementKeys::Bounce, 3);
    // Deleting a counter that is not there changes nothing.
    record.DeleteAchievement(AchievementKeys::CutRope);
    EXPECT_EQ(record.GetAchievement(AchievementKeys::Bounce, 0), 3);
    EXPECT_EQ(
        record.ToJson(),
        R"({"IsSoundEnabled":true,"IsVibrationEnabled":true,"LastConnection":0,"Achievements":{"Bounce":3,"Perfect":2}})");
    record.DeleteAchievement(AchievementKeys::Bounce);
    // The fallback of -1 differs from every value stored here, so it can only mean that the
    // counter is gone.
    EXPECT_EQ(record.GetAchievement(AchievementKeys::Bounce, -1), -1);
}

// Joins the record fixture with a text parameter, so that each bad text runs as a test of its own
// with a new engine.
class UnreadableRecordTest : public PlayerDataTest,
                             public testing::WithParamInterface<const char*> {};

TEST_P(UnreadableRecordTest, StartsFromFirstRunValuesAndKeepsTheTextUnderItsOwnKey) {
    const std::string text = GetParam();
    Store().SetString(PlayerStorage::kKey, text);
    LogCapture log;
    PlayerData& data = PlayerData::Instance();
    // One bad member is enough to refuse the whole record; nothing is taken over from the parts
    // that could be read.
    EXPECT_EQ(data.Storage().ToJson(), FirstRunRecord());
    EXPECT_EQ(Store().GetString(PlayerStorage::kUnreadableKey), text);
    std::vector<std::string> warnings = log.Warnings();
    // Exactly one warning is expected, and it has to name the key that now holds the old text.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Data.PlayerData.unreadable\""), std::string::npos);

    data.SaveData();
    StepFrames(1);
    // The first save replaces the bad text under the main key, while the copy set aside stays
    // untouched.
    EXPECT_EQ(Stored(), FirstRunRecord());
    EXPECT_EQ(Store().GetString(PlayerStorage::kUnreadableKey), text);
}

// Covers text that is not JSON, JSON that is not an object, members of the wrong type and numbers
// just out of range: 9223372036854775808 is one above the largest 64-bit integer and 2147483648
// one above the largest int. Only true and false are accepted in any letter case, so a bare Yes or
// NULL is refused.
INSTANTIATE_TEST_SUITE_P(
    BadText, UnreadableRecordTest,
    testing::Values("not json", "", "[1,2]", "null", "\"text\"", R"({"InstallVersion":5})",
                    R"({"IsSoundEnabled":1})", R"({"IsVibrationEnabled":"yes"})",
                    R"({"IsSoundEnabled":null})", R"({"LastConnection":"yesterday"})",
                    R"({"LastConnection":1.5})", R"({"LastConnection":9223372036854775808})",
                    R"({"Achievements":[1]})", R"({"Achievements":{"Perfect":"2"}})",
                    R"({"Achievements":{"Perfect":2147483648}})", R"({"InstallVersion":"1.0",)",
                    R"({"IsSoundEnabled":Yes})", R"({"IsSoundEnabled":NULL})"),
    [](const testing::TestParamInfo<const char*>& param) { return case_name::Part(param.param); });

TEST_F(PlayerDataTest, AnUnreadableTextNeverReplacesOneKeptEarlier) {
    Store().SetString(PlayerStorage::kUnreadableKey, "older");
    Store().SetString(PlayerStorage::kKey, "newer");
    // Instance loads once and finds "newer" unreadable. The plain key is taken by "older", so the
    // text goes under the name ending in ".1".
    PlayerData& data = PlayerData::Instance();
    // The second load meets the same text, since nothing has been saved over it. It is already
    // kept, so no copy ending in ".2" may appear.
    data.LoadData();
    EXPECT_EQ(Store().GetString(PlayerStorage::kUnreadableKey), "older");
    EXPECT_EQ(Store().GetString(std::string(PlayerStorage::kUnreadableKey) + ".1"), "newer");
    EXPECT_FALSE(Store().HasKey(std::string(PlayerStorage::kUnreadableKey) + ".2"));
}

TEST_F(PlayerDataTest, TheRecordSurvivesARestartThroughTheStoreFile) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("hoopdrop-player-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::EngineSettings settings;
    settings.dataDir = dir;

    // The old engine is destroyed first. With the assignment alone, make_unique would build the
    // new engine while the old one still existed.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(settings);
    PlayerStorage& first = PlayerData::Instance().Storage();
    first.InstallVersion = "0.5";
    first.IsVibrationEnabled = false;
    first.SetAchievement(AchievementKeys::GamePlayed, 3);
    PlayerData::Instance().SaveData();
    // The requested save is served at the end of this frame; without the step the changes would
    // stay a pending request.
    StepFrames(1);

    // Ends the first engine before another opens the same folder. The reference named first is not
    // used after this point.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(settings);
    PlayerStorage& second = PlayerData::Instance().Storage();
    EXPECT_EQ(second.InstallVersion, "0.5");
    // Sound was never changed, so it has to come back as on. Were it missing from the stored text,
    // it would read as off.
    EXPECT_TRUE(second.IsSoundEnabled);
    EXPECT_FALSE(second.IsVibrationEnabled);
    EXPECT_EQ(second.GetAchievement(AchievementKeys::GamePlayed, 0), 3);
    // The engine has to be gone before its folder is removed, or it could still write into it.
    engine_.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(PlayerDataTest, MigrationTurnsTheOldFirstLaunchKeyIntoALaunchCountOfTwo) {
    Store().SetInt("first_launch", 1);
    // The migration works as soon as the component is added; no frame is stepped before the
    // checks.
    GetScene().CreateObject("Migration")->AddComponent<Migration>();
    EXPECT_EQ(Store().GetInt("Brimble_AppLaunchCount"), 2);
    EXPECT_FALSE(Store().HasKey("first_launch"));

    // The old key is gone by now, so a second migration must leave the count at 9 and not set it
    // back to 2.
    Store().SetInt("Brimble_AppLaunchCount", 9);
    GetScene().CreateObject("Migration")->AddComponent<Migration>();
    EXPECT_EQ(Store().GetInt("Brimble_AppLaunchCount"), 9);
}

TEST_F(PlayerDataTest, MigrationWithoutTheOldKeyLeavesTheLaunchCountAlone) {
    GetScene().CreateObject("Migration")->AddComponent<Migration>();
    // Without the old key not even a zero is written, so a new install starts with no count at
    // all.
    EXPECT_FALSE(Store().HasKey("Brimble_AppLaunchCount"));
}

TEST_F(PlayerDataTest, TheTemplateStoreReadsItsKeysAndWritesThemOnPauseAndQuit) {
    PlayerDataTemplate& empty = PlayerDataTemplate::Instance();
    EXPECT_EQ(empty.Nickname, "Player");
    EXPECT_EQ(empty.BestScore, 0);
    EXPECT_EQ(empty.GetGameObject().GetName(), "[PLAYER_DATA]");

    // The template store keeps the nickname under the key "0" and the best score under "1".
    Store().SetString("0", "Ann");
    Store().SetInt("1", 42);
    // The instance already exists with its defaults, so new values in the store are seen only
    // after an explicit load.
    empty.LoadData();
    EXPECT_EQ(empty.Nickname, "Ann");
    EXPECT_EQ(empty.BestScore, 42);

    empty.BestScore = 50;
    // As with the main record, the pause writes at once, without a save request or a frame.
    GetEngine().SetPaused(true);
    EXPECT_EQ(Store().GetInt("1"), 50);
    empty.Nickname = "Bea";
    GetEngine().Quit();
    EXPECT_EQ(Store().GetString("0"), "Bea");
}

}  // namespace
