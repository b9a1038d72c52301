#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_track.h"

namespace engine::detail {

inline constexpr uint32_t kNoSlot = UINT32_MAX;

/// One place on a sequence's timeline: a tween, or a callback when `slot` is kNoSlot.
struct SequenceEntry {
    double start = 0.0;
    double length = 0.0;
    uint32_t slot = kNoSlot;
    uint32_t generation = 0;
    std::function<void()> callback;
};

/// The state of one tween or sequence. Slots are reused; `generation` tells handles apart.
struct TweenSlot {
    uint32_t generation = 0;
    bool alive = false;
    bool started = false;  // past its delay, start value read
    bool ended = false;    // at its end; a sequence may rewind it
    bool unscaled = false;
    bool hasLife = false;
    bool isSequence = false;
    uint32_t owner = kNoSlot;  // the sequence that drives it
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    double delay = 0.0;
    double duration = 0.0;         // of one loop; a sequence's timeline length
    double inverseDuration = 0.0;  // set on starting, when the duration is final
    double elapsed = 0.0;          // local time, delay included
    // What every frame reads comes first, within two cache lines.
    std::unique_ptr<TweenTrack> track;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    const void* targetKey = nullptr;
    std::weak_ptr<const void> life;

    // Sequences only.
    std::vector<SequenceEntry> entries;  // sorted by start, stable
    double lastTweenStart = 0.0;
    double position = -1.0;  // timeline position last rendered; -1 before the first
    int cycle = 0;           // loop being played
};

}  // namespace engine::detail
