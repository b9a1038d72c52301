#pragma once

#include <cstdint>

/// Device vibrations. Callers test the player's vibration switch first; these calls vibrate
/// unconditionally.
class VibrationUtils {
public:
    enum class VibrationType : int32_t {
        ExtraSmall = 0,
        Light = 1,
        Medium = 2,
        Strong = 3,
        Double = 4,
        DoubleLight = 5,
        Triple = 6,
    };

    /// Unscaled real time of the last vibration made by VibrateWithCustomMax; 0 at start.
    static inline float lastVibration = 0.0f;

    /// A short haptic pulse pattern of the given strength.
    static void Vibrate(VibrationType type);
    /// One standard device vibration.
    static void StrongVibrate();
    /// One standard device vibration, unless one was made by this call less than `max` seconds
    /// of unscaled time ago.
    static void VibrateWithCustomMax(float max);

    /// Milliseconds of the standard device vibration.
    static constexpr int kStandardVibrationMs = 400;
};
