#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/vec.h"

class BallParameters;

/// One pass through a hoop, as the round controller scored it.
struct HoopPass {
    engine::Vec3 ballPosition;
    /// The ball's skin; absent when the ball has none.
    const BallParameters* skin = nullptr;
    bool isPerfect = false;
    bool withBounce = false;
    /// Points the pass added, and the chain, score and skin progress (0..1) after it.
    int32_t points = 0;
    int32_t chain = 0;
    int32_t score = 0;
    float skinProgress = 0.0f;
};

/// The two moments of a round that many parts answer: the rope cut by a tap
/// (BallAnchor::CutTheRope) and a scored pass (GameManager::AddScore). Each is raised here and
/// heard, in this order, by the round's feedback (haptics and sound, round_feedback), the
/// achievement counters (round_counters) and then the listeners of higher layers (the screens),
/// in the order they were added.
class RoundEvents {
public:
    using PassListener = std::function<void(const HoopPass&)>;

    static void RopeCut();
    static void Pass(const HoopPass& pass);

    /// Adds a pass listener owned by `owner`; StopListening(owner) removes every one it owns.
    static void ListenPass(const void* owner, PassListener listener);
    static void StopListening(const void* owner);
};
