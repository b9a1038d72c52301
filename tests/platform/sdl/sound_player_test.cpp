#include "platform/sdl/sound_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/log/log.h"

namespace platform::sdl {
namespace {

/// SDL's dummy audio driver: a device that plays into nothing, so no sound card is needed.
class SoundPlayerTest : public testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SoundPlayerTest, PlaysTheGameClipsAndNamesAnUnknownClipOnce) {
    int warnings = 0;
    int subscription = engine::log::Subscribe(
        [&warnings](engine::LogType type, std::string_view message, std::string_view) {
            // Counts only warnings that name this clip, so other log messages can't disturb the
            // result.
            if (type == engine::LogType::Warning &&
                message.find("no sound clip named \"missing\"") != std::string_view::npos) {
                ++warnings;
            }
        });
    {
        SoundPlayer player;
        ASSERT_TRUE(player.IsOpen());
        for (const char* clip : {"poc", "woosh", "jingle", "flame", "bigBounce", "bounce2"})
            player.Play({clip, 1.0f, 1.0f});
        player.Play({"poc", 0.5f, 1.5f});
        // Asked for twice, but the warning is expected once, so a missing clip can't flood the
        // log.
        player.Play({"missing", 1.0f, 1.0f});
        player.Play({"missing", 1.0f, 1.0f});
    }
    engine::log::Unsubscribe(subscription);
    EXPECT_EQ(warnings, 1);
}

TEST_F(SoundPlayerTest, WithoutADeviceItStaysSilent) {
    // Replaces the dummy driver from SetUp with a name SDL doesn't know, so opening the device
    // fails. Play must still be harmless then.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SoundPlayer player;
    EXPECT_FALSE(player.IsOpen());
    player.Play({"poc", 1.0f, 1.0f});
}

}  // namespace
}  // namespace platform::sdl
