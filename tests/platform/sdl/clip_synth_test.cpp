/*
 * Checks the synthesized sound clips as plain sample arrays, without opening an audio device. The
 * known names are swept for length and loudness, the cues are asked for by name, and two rates are
 * compared.
 */
#include "platform/sdl/clip_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::sdl {
namespace {

constexpr double kRate = 44100.0;

TEST(ClipSynth, EveryGameClipIsAShortAudibleSoundWithinFullScale) {
    for (std::string_view name : ClipNames()) {
        std::vector<float> samples = SynthesizeClip(name, kRate);
        ASSERT_FALSE(samples.empty()) << name;
        // Fewer samples than the rate means less than one second.
        EXPECT_LT(samples.size(), static_cast<size_t>(kRate)) << name;
        float peak = 0.0f;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
}

TEST(ClipSynth, TheCuesOfTheGameAllHaveAClip) {
    for (std::string name :
         {"poc", "woosh", "jingle", "flame", "bigBounce", "bounce1", "bounce2", "bounce3"}) {
        EXPECT_FALSE(SynthesizeClip(name, kRate).empty()) << name;
    }
}

TEST(ClipSynth, UnknownNameHasNoClip) {
    // Names are case-sensitive: "poc" exists, "Poc" does not.
    EXPECT_TRUE(SynthesizeClip("Poc", kRate).empty());
    EXPECT_TRUE(SynthesizeClip("", kRate).empty());
}

TEST(ClipSynth, HalfTheRateIsTheSameSoundAtHalfTheLength) {
    std::vector<float> full = SynthesizeClip("poc", kRate);
    std::vector<float> half = SynthesizeClip("poc", kRate / 2);
    // One sample of slack allows for rounding an odd length.
    EXPECT_NEAR(static_cast<double>(half.size()), full.size() / 2.0, 1.0);
    // Repeated synthesis must give identical samples, noise included.
    EXPECT_EQ(SynthesizeClip("woosh", kRate), SynthesizeClip("woosh", kRate));
}

}  // namespace
}  // namespace platform::sdl
