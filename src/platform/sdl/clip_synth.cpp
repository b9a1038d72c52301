/*
 * Computes the game's short sound effects from formulas, as mono samples at the requested rate.
 * SynthesizeClip finds the maker by name in kClips; the maker starts from a silent buffer, mixes
 * chirps and filtered noise into it, and the result is clamped to -1..1. Each call builds the clip
 * afresh, and the noise restarts from its seed, so equal arguments give equal samples.
 */
#include "platform/sdl/clip_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform::sdl {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// White noise from a fixed seed, so clips are identical from run to run.
class Noise {
public:
    float Next() {
        // A linear congruential step; the unsigned overflow is intended and wraps modulo 2^64.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 31 bits are used because the low bits of such a generator repeat quickly.
        // Subtracting 2^30 and dividing by it maps them to -1..1.
        return static_cast<float>(static_cast<int64_t>(state_ >> 33) - (1LL << 30)) / (1 << 30);
    }

private:
    uint64_t state_ = 0x9e3779b97f4a7c15ULL;
};

std::vector<float> Silence(double seconds, double rate) {
    return std::vector<float>(static_cast<size_t>(seconds * rate));
}

/// A tone whose frequency glides exponentially from `from` to `to` Hz, with a fast attack and
/// an exponential decay of time constant `decay` seconds.
void AddChirp(std::vector<float>& out, double rate, double start, double seconds, double from,
              double to, double decay, float gain) {
    size_t first = static_cast<size_t>(start * rate);
    size_t count = static_cast<size_t>(seconds * rate);
    double phase = 0.0;
    // Also stops at the buffer's end, so a tone reaching past it is cut and never lengthens the
    // clip.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Equal ratios in equal times: from 1400 to 700 Hz the middle is about 990 Hz, not 1050.
        // from must not be 0; equal ends give a steady tone.
        double frequency = from * std::pow(to / from, t / seconds);
        // The phase is summed step by step, since sin(2 pi f t) with a changing f would sweep at
        // the wrong rate.
        phase += kTwoPi * frequency / rate;
        // Rises from 0 to 1 over 3 ms, which avoids a click at the start.
        double attack = std::min(1.0, t / 0.003);
        out[first + i] +=
            gain * static_cast<float>(attack * std::exp(-t / decay) * std::sin(phase));
    }
}

/// Noise through a one-pole low-pass whose cut-off follows `cutoff(t)`, shaped by `envelope(t)`.
template <class Cutoff, class Envelope>
void AddNoise(std::vector<float>& out, double rate, Cutoff cutoff, Envelope envelope, float gain,
              Noise& noise) {
    float low = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // The filter's step for this cut-off: at 44100 Hz, 400 Hz gives about 0.055 and 3400 Hz
        // about 0.38. A smaller step follows the noise more slowly and sounds duller.
        float k = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff(t) / rate));
        low += k * (noise.Next() - low);
        out[i] += gain * static_cast<float>(envelope(t)) * low;
    }
}

std::vector<float> Poc(double rate) {
    auto out = Silence(0.09, rate);
    AddChirp(out, rate, 0.0, 0.09, 1400.0, 700.0, 0.018, 0.8f);
    return out;
}

std::vector<float> Woosh(double rate) {
    constexpr double kLength = 0.35;
    auto out = Silence(kLength, rate);
    Noise noise;
    // The cut-off swells from 400 to 3400 Hz at mid-clip and returns, while the squared sine
    // brings the volume to zero at both ends.
    AddNoise(
        out, rate,
        [](double t) { return 400.0 + 3000.0 * std::sin(std::numbers::pi * t / kLength); },
        [](double t) { return std::pow(std::sin(std::numbers::pi * t / kLength), 2.0); }, 1.6f,
        noise);
    return out;
}

std::vector<float> Jingle(double rate) {
    auto out = Silence(0.6, rate);
    constexpr std::array<double, 3> kNotes = {1046.5, 1318.5, 1568.0};
    for (size_t n = 0; n < kNotes.size(); ++n) {
        // Notes enter at 0, 0.08 and 0.16 s and overlap, each running to the end of the clip.
        double start = 0.08 * static_cast<double>(n);
        AddChirp(out, rate, start, 0.6 - start, kNotes[n], kNotes[n], 0.12, 0.35f);
        // A quiet octave above that dies away sooner brightens the attack.
        AddChirp(out, rate, start, 0.6 - start, kNotes[n] * 2.0, kNotes[n] * 2.0, 0.05, 0.1f);
    }
    return out;
}

std::vector<float> Flame(double rate) {
    constexpr double kLength = 0.55;
    auto out = Silence(kLength, rate);
    Noise noise;
    // The noise darkens as its cut-off falls from 1800 to 400 Hz, over a low tone sinking from 110
    // to 70 Hz.
    AddNoise(
        out, rate, [](double t) { return 1800.0 - 1400.0 * t / kLength; },
        [](double t) { return std::min(1.0, t / 0.02) * std::exp(-t / 0.2); }, 1.8f, noise);
    AddChirp(out, rate, 0.0, kLength, 110.0, 70.0, 0.2, 0.5f);
    return out;
}

std::vector<float> BigBounce(double rate) {
    auto out = Silence(0.3, rate);
    AddChirp(out, rate, 0.0, 0.3, 420.0, 110.0, 0.09, 0.9f);
    // The same glide an octave higher, fading over twice as fast.
    AddChirp(out, rate, 0.0, 0.3, 840.0, 220.0, 0.04, 0.25f);
    return out;
}

std::vector<float> Bounce(double rate, double pitch) {
    auto out = Silence(0.14, rate);
    // Falls to 60% of the pitch: 240 Hz ends at 144.
    AddChirp(out, rate, 0.0, 0.14, pitch, pitch * 0.6, 0.035, 0.85f);
    return out;
}

struct Clip {
    std::string_view name;
    std::vector<float> (*make)(double rate);
};

constexpr std::array<Clip, 8> kClips = {{
    {"poc", Poc},
    {"woosh", Woosh},
    {"jingle", Jingle},
    {"flame", Flame},
    {"bigBounce", BigBounce},
    {"bounce1", [](double rate) { return Bounce(rate, 240.0); }},
    {"bounce2", [](double rate) { return Bounce(rate, 280.0); }},
    {"bounce3", [](double rate) { return Bounce(rate, 320.0); }},
}};

// Built from kClips at compile time, so names and makers cannot drift apart. Its static storage
// keeps the span from ClipNames valid.
constexpr std::array<std::string_view, kClips.size()> kNames = [] {
    std::array<std::string_view, kClips.size()> names{};
    for (size_t i = 0; i < kClips.size(); ++i)
        names[i] = kClips[i].name;
    return names;
}();

}  // namespace

std::span<const std::string_view> ClipNames() {
    return kNames;
}

std::vector<float> SynthesizeClip(std::string_view name, double sampleRate) {
    for (const Clip& clip : kClips) {
        if (clip.name != name) continue;
        std::vector<float> samples = clip.make(sampleRate);
        // Mixed tones can exceed full scale: the jingle's gains add up to 1.35.
        for (float& s : samples)
            s = std::clamp(s, -1.0f, 1.0f);
        return samples;
    }
    // An unknown name gives an empty clip.
    return {};
}

}  // namespace platform::sdl
