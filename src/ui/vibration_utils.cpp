/*
 * Maps named strengths to pulse lengths in milliseconds and sends them to the engine's audio
 * service, which does the vibrating.
 */
#include "ui/vibration_utils.h"

#include <initializer_list>

#include "engine/core/engine.h"

namespace {

void Pulses(std::initializer_list<int> milliseconds) {
    engine::Audio& audio = engine::Engine::Get().GetAudio();
    for (int ms : milliseconds)
        audio.Vibrate(ms);
}

}  // namespace

// A value outside the enum matches no case and makes no vibration.
void VibrationUtils::Vibrate(VibrationType type) {
    // Short haptic ticks, far below the standard vibration, so that frequent contacts stay
    // pleasant; a pattern's pulses are queued in order.
    switch (type) {
        case VibrationType::ExtraSmall:
            Pulses({5});
            break;
        case VibrationType::Light:
            Pulses({10});
            break;
        case VibrationType::Medium:
            Pulses({20});
            break;
        case VibrationType::Strong:
            Pulses({40});
            break;
        case VibrationType::Double:
            Pulses({20, 20});
            break;
        case VibrationType::DoubleLight:
            Pulses({10, 10});
            break;
        case VibrationType::Triple:
            Pulses({20, 20, 20});
            break;
    }
}

// Direct calls leave lastVibration alone, so they do not hold back VibrateWithCustomMax.
void VibrationUtils::StrongVibrate() {
    engine::Engine::Get().GetAudio().Vibrate(kStandardVibrationMs);
}

void VibrationUtils::VibrateWithCustomMax(float max) {
    float now = engine::Engine::Get().GetTime().GetUnscaledTime();
    // The time is stored only when a vibration is made, so ignored calls do not extend the wait.
    // With max 1 and a vibration at 10, calls at 10.5 are dropped and one at 11.2 passes.
    if (now - lastVibration > max) {
        lastVibration = now;
        StrongVibrate();
    }
}
