/*
 * Taps through the privacy panel as a player would and checks the labels, the stored choices and
 * the event files. Each test starts from an empty folder with the services already launched, and
 * Launch can be called again to imitate a restart over the same data. Since appends are queued, a
 * check that nothing was recorded means something only after a shutdown, which Launch performs
 * first. The pointer positions depend on the default screen size.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "services/brimble.h"
#include "support/event_files.h"

namespace {

// The privacy panel on the default 1080 x 1920 screen, one pixel per unit of its layout.
constexpr engine::Vec2 kAdsRow{540.0f, 1160.0f};
constexpr engine::Vec2 kAnalyticsRow{540.0f, 960.0f};
constexpr engine::Vec2 kDone{540.0f, 660.0f};

class BrimblePrivacyTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("hoopdrop-privacy-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        Launch();
    }
    void TearDown() override {
        // The services shut down while the engine still exists, and the folder goes last, once
        // nothing has files to write there.
        Brimble::Shutdown();
        engine_.reset();
        std::filesystem::remove_all(folder_);
    }

    /// A launch of the services over the test's data folder, run until they have initialised.
    void Launch() {
        // In SetUp there is no engine yet, so there is nothing to shut down. On later calls the
        // shutdown finishes queued appends before the old engine is destroyed, and the new one
        // reads the preferences left in the folder.
        if (engine_) Brimble::Shutdown();
        engine_.reset();
        engine::EngineSettings settings;
        settings.dataDir = folder_;
        engine_ = std::make_unique<engine::Engine>(settings);
        BrimbleSettings brimble;
        brimble.dataFolder = folder_;
        // Without a delay, the three frames below are enough for the services to start.
        brimble.initDelaySeconds = 0.0f;
        Brimble::Configure(brimble);
        StepFrames(3);
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            engine_->Step(1.0 / 60.0);
    }
    void Tap(engine::Vec2 pixel) {
        engine_->GetInput().PressPointer(pixel);
        // The press and the release each get a frame of their own, so the engine sees them as two
        // separate changes.
        StepFrames(1);
        engine_->GetInput().ReleasePointer(pixel);
        StepFrames(1);
    }
    /// The label of the panel's switch whose text starts with `name`.
    std::string Switch(const std::string& name) {
        for (engine::Text* text : engine_->GetScene().FindObjectsOfType<engine::Text>()) {
            // Objects already marked for destruction can still be found, so the labels of a panel
            // that was just closed are skipped.
            if (!text->GetGameObject().IsPendingDestroy() && text->GetText().starts_with(name)) {
                return text->GetText();
            }
        }
        return "(none)";
    }
    /// The events on disk; appends still queued may be missing.
    std::vector<std::string> EventsOnDisk() {
        std::error_code error;
        // The folder may not exist when no event was ever written, and iterating a missing
        // directory would throw, so that case counts as no events.
        if (!std::filesystem::exists(folder_ / "ZarnikAnalyticsSDK", error)) return {};
        return RecordedEventNames(folder_);
    }
    engine::Prefs& Prefs() { return engine_->GetPrefs(); }

    std::filesystem::path folder_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(BrimblePrivacyTest, ThePanelShowsTheStoredChoicesAndNotSetBeforeAnyWasMade) {
    Brimble::ShowGDPRSettings(nullptr);
    StepFrames(1);
    EXPECT_EQ(Switch("Personalised adverts"), "Personalised adverts: not set");
    EXPECT_EQ(Switch("Analytics"), "Analytics: not set");

    // The first tap chooses the opposite of what happens while unasked: adverts are then not
    // personalised, and events are recorded.
    Tap(kAdsRow);
    Tap(kAnalyticsRow);
    EXPECT_EQ(Switch("Personalised adverts"), "Personalised adverts: on");
    EXPECT_EQ(Switch("Analytics"), "Analytics: off");
    // The choices are stored as integers, 1 for allowed and 0 for refused.
    EXPECT_EQ(Prefs().GetInt(Brimble::kConsentAdsKey), 1);
    EXPECT_EQ(Prefs().GetInt(Brimble::kConsentAnalyticsKey), 0);
    Tap(kDone);

    // A newly opened panel has to take its labels from the stored choices, as the earlier one was
    // closed with Done.
    Brimble::ShowGDPRSettings(nullptr);
    StepFrames(1);
    EXPECT_EQ(Switch("Personalised adverts"), "Personalised adverts: on");
    EXPECT_EQ(Switch("Analytics"), "Analytics: off");
}

TEST_F(BrimblePrivacyTest, AnalyticsSwitchedOffDeletesWaitingEventsAndRecordsNoneUntilOnAgain) {
    Brimble::OnGameStarted("1", std::nullopt, std::nullopt);
    Brimble::ShowGDPRSettings(nullptr);
    StepFrames(1);
    Tap(kAnalyticsRow);
    ASSERT_EQ(Switch("Analytics"), "Analytics: off");
    // The list is empty even of the events from the launch in SetUp, so refusing clears more than
    // the game start above.
    EXPECT_EQ(EventsOnDisk(), std::vector<std::string>{}) << "the waiting events are deleted";

    Brimble::OnGameStarted("2", std::nullopt, std::nullopt);
    Brimble::TrackCustomEvent("show_leaderboard", std::nullopt, "custom", std::nullopt,
                              std::nullopt);
    Launch();  // refused, a launch records nothing either
    Brimble::OnGameStarted("3", std::nullopt, std::nullopt);
    // This relaunch is needed for its shutdown: it would flush the event of game 3 to disk, so the
    // empty list below is not just a queue that has yet to be written.
    Launch();
    EXPECT_EQ(EventsOnDisk(), std::vector<std::string>{});

    Brimble::ShowGDPRSettings(nullptr);
    StepFrames(1);
    Tap(kAnalyticsRow);
    ASSERT_EQ(Switch("Analytics"), "Analytics: on");
    Brimble::OnGameStarted("4", std::nullopt, std::nullopt);
    Brimble::Shutdown();  // finishes the appends
    // Only the game started after consent appears. The launch made while refused is not recorded
    // afterwards. TearDown calls Shutdown once more, so a repeated call has to be harmless.
    EXPECT_EQ(EventsOnDisk(), std::vector<std::string>{"game_start"});
}

}  // namespace
