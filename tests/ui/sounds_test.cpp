/*
 * Tests the Sounds component in a bare scene: the random choice among its bounce sources, and what
 * a played source hands to the audio. Sounds are not heard; the tests read the queue of pending
 * sounds instead.
 */
#include "ui/sounds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

class SoundsTest : public EngineTest {};

TEST_F(SoundsTest, RandomBounceDrawsEverySourceAboutEquallyOften) {
    auto* sounds = GetScene().CreateObject("Sounds")->AddComponent<Sounds>();
    sounds->bounces = {{"bounce1"}, {"bounce2"}, {"bounce3"}};
    EXPECT_EQ(Sounds::instance, sounds);
    std::map<std::string, int> counts;
    // An even choice gives 1000 draws per clip with a standard deviation of about 26, so the
    // tolerance of 100 leaves room for chance but catches a source that is favoured or left out.
    for (int i = 0; i < 3000; ++i)
        ++counts[sounds->randomBounce().clip];
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [clip, count] : counts)
        EXPECT_NEAR(count, 1000, 100) << clip;
}

TEST_F(SoundsTest, PlayingAsksTheAudioForTheClipAndSilenceForNone) {
    auto* sounds = GetScene().CreateObject("Sounds")->AddComponent<Sounds>();
    sounds->poc = {"poc", 0.5f, 1.5f};
    sounds->poc.Play();
    // With no bounce sources the call must still return something that can be played silently. The
    // queue therefore holds one sound, the first.
    sounds->randomBounce().Play();  // no bounce sources: nothing
    const auto& pending = GetEngine().GetAudio().GetPendingSounds();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].clip, "poc");
    EXPECT_FLOAT_EQ(pending[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(pending[0].pitch, 1.5f);
}

}  // namespace
