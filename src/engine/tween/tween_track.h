#pragma once

#include <cstddef>

namespace engine {

/// What a value tween animates: it reads its start value once and writes the value at a given
/// progress. The tween manager owns one per value tween and decides the progress.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;

    // A game makes tweens all the time: tracks are kept in free lists by size, so that once
    // warmed up making one allocates nothing. Main thread only, like the tweens themselves.
    static void* operator new(std::size_t size);
    static void operator delete(void* track, std::size_t size);

    /// Reads the start value; called once, when the tween first starts (after its delay).
    virtual void Begin() = 0;
    /// Writes the value at eased progress `t` (0 start, 1 end; eases may overshoot) of loop
    /// `cycle`. Incremental loops pass the loop index, so that each loop goes on from where the
    /// last one ended; every other kind passes 0.
    virtual void Apply(float t, int cycle) = 0;
};

}  // namespace engine
